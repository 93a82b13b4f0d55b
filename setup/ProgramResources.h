#pragma once
// The names of the program's constant data in its executable (resources/resources.rc):
// byte blocks, read with platform::ByteBlock::FromResource.

namespace setup {

inline constexpr char kCloseNormalImage[] = "CLOSE_NORMAL"; // the close picture, pointer away
inline constexpr char kCloseHoverImage[] = "CLOSE_HOVER";   // the close picture, under the pointer
inline constexpr char kProductArchive[] = "ARCHIVE";        // the product's ZIP archive

} // namespace setup
