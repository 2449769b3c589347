// The record of a unit of a picture written out of memory, and the unit
// rebuilt from it: its kind, extent, colour ids, filled, size, dash, tag,
// points, a polyline's count, a circle's radius and angles, a text's
// characters and the URL. Units of the library's own shape classes are
// written; a unit of another class is left to its list to keep.
#ifndef IMAGE_SHAPECODEC_H
#define IMAGE_SHAPECODEC_H

#include <memory>
#include <vector>

class GraphicUnit;
class IMAGE;
class RecordFile;

class ShapeCodec {
public:
    explicit ShapeCodec(IMAGE* image) : image_(image) {}

    bool encode(const GraphicUnit& unit, std::vector<unsigned char>& record);
    std::unique_ptr<GraphicUnit> decode(RecordFile& file);

private:
    IMAGE* image_;   // the picture the rebuilt units belong to
};

#endif
