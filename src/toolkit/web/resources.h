// The program's resources in the page: compiled into the program as bytes,
// by name. The table is made at build time (embed_resources.cmake) and
// linked into each program with its own window description.
#pragma once

#include <cstddef>
#include <string_view>

namespace toolkit::web {

struct EmbeddedResource {
    std::string_view name;
    std::string_view bytes;
};

// Defined by the program's generated table.
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace toolkit::web
