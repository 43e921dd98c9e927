/*
 * Encodes bottom-up RGB rows to PNG in memory first, so that storage begins only with a complete
 * image.
 */
#include "app/ExportFile.h"

#include <stb_image_write.h>

#include <cstdio>

std::vector<unsigned char> encodePngBottomUp(int width, int height, const unsigned char* rgb, int stride) {
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // The flip setting is global to stb_image_write and stays on for later writes.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png_to_func(append, &png, width, height, 3, rgb, stride);
    // An empty result is the failure signal, so bytes already appended are dropped.
    if (!ok) png.clear();
    return png;
}

bool writePngFile(const std::string& fileName, int width, int height, const unsigned char* rgb, int stride,
                  const FileWriteOps& ops) {
    const std::vector<unsigned char> png = encodePngBottomUp(width, height, rgb, stride);
    if (!png.empty() && storeFile(fileName, png, ExistingFile::Keep, ops) == 0) return true;
    std::fprintf(stderr, "Could not write image file %s\n", fileName.c_str());
    return false;
}
