// Reads the asset bundles that the build embeds (images and sounds share the one container format).
#pragma once

#include <cstdint>
#include <span>

namespace quendrabel {

using Bytes = std::span<const std::uint8_t>;

// The bytes stored under `id`, or an empty span when the bundle has no such entry or is malformed.
Bytes find_in_bundle(Bytes bundle, std::uint32_t id);

}  // namespace quendrabel
