// stb_image's PNG decoder for the page's maze pictures; on the desktop
// Debian's libstb provides the whole library compiled. Pictures come from
// memory, and only PNG is read.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>
