#pragma once
// The compiled catalogues (msgfmt's .mo files of po/), carried inside the program. The build
// writes their definition from po/LINGUAS.
#include <cstddef>

namespace engine {

struct EmbeddedCatalogue {
    const char* code;
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedCatalogue kEmbeddedCatalogues[];
extern const std::size_t kEmbeddedCatalogueCount;

}  // namespace engine
