/*
 * Holds the page words as constant tables and picks one by language tag. The two text builders put
 * the chosen words around numbers and share the same "of". The tables are filled by position, so
 * each entry must follow the field order of the struct.
 */
#include "pages/modern_words.h"

#include <array>

#include "platform/text_format.h"

namespace pm {

namespace {

// Texts beyond ASCII are written as UTF-8; the page writer turns them into references.
constexpr std::array kTables = {
    ModernWords{"en", "home", "index", "back", "next", "previous", "next", "Page", "of", "Pages", "Pictures",
                "back to the section", "Slideshow", "Pause", "full size", "Skip to the pictures", "Taken"},
    ModernWords{"de", "Startseite", "Übersicht", "zurück", "weiter", "vorheriges Bild", "nächstes Bild", "Seite", "von",
                "Seiten", "Bilder", "zurück zum Abschnitt", "Diashow", "Anhalten", "volle Größe", "Zu den Bildern",
                "Aufgenommen"},
    ModernWords{"fr", "accueil", "sommaire", "précédent", "suivant", "image précédente", "image suivante", "Page",
                "sur", "Pages", "Images", "retour à la section", "Diaporama", "Pause", "taille réelle",
                "Aller aux images", "Prise le"},
};

}  // namespace

const ModernWords& WordsFor(std::string_view language) {
    // Without a separator the search gives npos and the whole tag is kept.
    const std::string_view primary = language.substr(0, language.find_first_of("-_"));
    for (const ModernWords& words : kTables) {
        if (primary.size() == words.language.size()) {
            bool same = true;
            // Setting bit 0x20 turns ASCII capitals into small letters, so "DE_at" finds "de". The
            // table's own codes must therefore be lower case.
            for (std::size_t i = 0; i < primary.size() && same; ++i) same = (primary[i] | 0x20) == words.language[i];
            if (same) return words;
        }
    }
    // English must stay first, as the fallback for an empty or unknown tag.
    return kTables[0];
}

std::string PageOfText(const ModernWords& words, int page, int count) {
    return std::string(words.page) + " " + IntText(page) + " " + std::string(words.of) + " " + IntText(count);
}

std::string CountOfText(const ModernWords& words, int number, int count) {
    return IntText(number) + " " + std::string(words.of) + " " + IntText(count);
}

}  // namespace pm
