// Image files (PNG and JPEG): the size read without decoding, then the whole picture decoded.

#include "fuzz/FuzzSupport.h"
#include "platform/shared/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("picture.png", {data, size});
    (void)platform::readImageSize(file);
    platform::DecodedImage image;
    (void)platform::decodeImage(file, image);
    return 0;
}
