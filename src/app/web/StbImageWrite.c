// The PNG writer's implementation for the page; on the desktop Debian's
// libstb provides it compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
