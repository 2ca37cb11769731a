// PNG files through libpng's simplified writer.
#include "png_file.h"

#include <png.h>

namespace tools {

static_assert(sizeof(pc::picture::Rgb) == 3, "the pixels are written as packed RGB bytes");

std::string WritePng(const std::string& path, const pc::picture::Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows follow each other without gaps, each as wide as
  // the image. The null is the colour map, which RGB output does not use.
  if (png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) return "";
  std::string error = png.message;
  png_image_free(&png);
  return error;
}

}  // namespace tools
