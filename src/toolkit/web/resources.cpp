/*
 * Finds a resource in the compiled-in table by exact name, the first match winning, and copies its
 * bytes into a string.
 */
#include "toolkit/web/resources.h"

#include <string>

#include "toolkit/native.h"

namespace toolkit::native {

std::string ReadResource(std::string_view name) {
    for (std::size_t i = 0; i < web::kEmbeddedResourceCount; ++i) {
        const web::EmbeddedResource& resource = web::kEmbeddedResources[i];
        if (resource.name == name) return std::string(resource.bytes);
    }
    // A resource without bytes returns an empty string; only an unmatched name throws.
    throw DescriptionError("there is no resource \"" + std::string(name) + "\"");
}

}  // namespace toolkit::native
