#pragma once
// Per-user protection of stored secrets (FTP passwords). The stored form is
// "pmenc1:" + base64(nonce || ciphertext), sealed with a random key kept in the
// user's config folder (mode 0600, made on first use).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

inline constexpr std::string_view kProtectedPrefix = "pmenc1:";

// The protected form of a secret; an empty secret stays empty. Throws pm::Error when the
// secret cannot be sealed (no key can be read or made).
std::string ProtectSecret(std::string_view plain);

// What a file stores for a secret: its protected form; or, when the secret is empty and
// the value read from the file could not be opened (`unopened`: the key is away, or it
// is another user's), that value unchanged, so that the secret comes back with its key.
std::string StoredSecretForm(std::string_view plain, std::string_view unopened);

// The secret back from its stored form. A value without the prefix is an older file's
// clear-text secret and is returned as it is; a protected value that cannot be opened
// (key gone, another user's key, damaged text) gives an empty text, never the stored form.
std::string UnprotectSecret(std::string_view stored);
// The same, with nullopt for a protected value that cannot be opened.
std::optional<std::string> TryUnprotectSecret(std::string_view stored);

// The key file in use: ConfigDir()/secret.key.
std::filesystem::path SecretKeyPath();

}  // namespace pm
