#include "platform/link_bounds.h"

#include <system_error>

#include "platform/error.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

bool IsWithin(const fs::path& inner, const fs::path& folder) {
    auto f = folder.begin();
    auto i = inner.begin();
    for (; f != folder.end(); ++f, ++i) {
        if (i == inner.end() || *f != *i) return false;
    }
    return true;
}

}  // namespace

bool LinkLeadsOutOf(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return false;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return true;
    // Followed by hand: weakly_canonical leaves a link to a missing file unresolved.
    fs::path target = path;
    for (int hops = 0; fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        // A loop of links, or one that cannot be read: nothing known to be inside.
        if (ec || hops == 40) return true;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    target = fs::weakly_canonical(target, ec);
    if (ec) return true;
    return !IsWithin(target, base);
}

void DropLinkOutOf(const fs::path& path, const fs::path& folder) {
    if (!LinkLeadsOutOf(path, folder)) return;
    std::error_code ec;
    if (!fs::remove(path, ec) && ec)
        throw Error("Cannot replace the link \"" + path.string() + "\", which leads out of \"" + folder.string() +
                    "\": " + ec.message() + ".");
}

}  // namespace pm
