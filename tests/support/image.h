// The picture a test draws into: an image owned by the fixture, handed to
// the drawing calls as the IMAGE*& they take.
#ifndef TESTS_SUPPORT_IMAGE_H
#define TESTS_SUPPORT_IMAGE_H

#include <memory>

#include "Image.h"

namespace support {

struct Canvas {
    std::unique_ptr<IMAGE> owner{new IMAGE()};
    IMAGE* image = owner.get();
};

}   // namespace support

#endif
