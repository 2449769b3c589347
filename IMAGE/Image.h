// The canvas of the image library: a list of shapes in order of creation, a
// fixed table of 32 named colours, and the rendering of it all into a GIF.
//
// The first units (memoryUnits(), DefaultMemoryUnits unless set) are kept as
// objects in the list from firstObject. Those that come after are written,
// each once fully built (when the next one is added, or when the held units
// are released or the picture drawn), as compact records to an anonymous
// temporary file and deleted; Gif reads them back in order and draws each
// as the object it was. So the memory a picture takes no longer grows with
// its units. Beyond that number the walk from firstObject (and lastObject)
// sees only the units kept as objects; objectCount, width and height count
// every unit. A unit written out keeps what drawing needs, not its URL.
#ifndef IMAGE_IMAGE_H
#define IMAGE_IMAGE_H

#include <gd.h>
#include <iosfwd>
#include <memory>
#include <vector>

class Color;
class GraphicUnit;
class ShapeStore;

// Library-wide defaults of a new shape.
extern int DefaultSize;               // 1
extern const char* DefaultPenColor;   // "Black"
extern short DefaultFilled;           // 0

class IMAGE {
public:
    int objectCount;            // units added so far
    int width;                  // largest MaxX of the units
    int height;                 // largest MaxY of the units
    GraphicUnit* firstObject;   // null while the image is empty
    GraphicUnit* lastObject;
    Color* firstColor;          // head of the colour table
    int colorCount;             // 32

    // Units kept as objects before the rest go to the temporary file.
    static constexpr int DefaultMemoryUnits = 16384;

    IMAGE();
    ~IMAGE();
    IMAGE(const IMAGE&) = delete;
    IMAGE& operator=(const IMAGE&) = delete;

    // Takes ownership of unit and appends it; grows the extent.
    void addObject(GraphicUnit* unit);

    // While holding, the units added are kept aside in their own list (they
    // count and grow the extent all the same); releaseHeld() appends them,
    // in their order, after the units of the picture. This lets one reading
    // of an input build two parts of the map whose units must follow one
    // another. Gif appends whatever is still held before drawing.
    void holdShapes(bool on) { holding_ = on; }
    void releaseHeld();

    // Renders every unit in order of creation and writes an interlaced GIF
    // with a transparent white background. Above 100000 units it asks on
    // standard output whether to go on and reads the answer from standard
    // input; 'n' (or the end of input) ends the process with status 1.
    void Gif(const char* fileName);
    // The same with the question's streams given (used by tests).
    void Gif(const char* fileName, std::istream& answers, std::ostream& questions);

    Color* getColor(const char* name);
    int gifColor(const char* name);

    // Text metrics: 9 tiny (5x8), 10 small (6x12), 12 large (8x16);
    // any other size has no font and metrics of -1.
    static gdFontPtr GifTextSize(int size);
    static int GifTextWidth(int size);
    static int GifTextHeight(int size);
    int getTextWidth(const char* text, int size);

    // How many units are kept as objects (tests set a small number before
    // adding units; 0 sends every unit to the file).
    void setMemoryUnits(int units) { memoryUnits_ = units < 0 ? 0 : units; }
    int memoryUnits() const { return memoryUnits_; }
    // Units written out of memory so far (held ones included).
    long long spilledUnits() const;

private:
    friend class ShapeCodec;

    bool holding_ = false;
    GraphicUnit* firstHeld_ = nullptr;
    GraphicUnit* lastHeld_ = nullptr;

    int memoryUnits_ = DefaultMemoryUnits;
    int unitsInMemory_ = 0;              // in both lists
    GraphicUnit* pending_ = nullptr;     // the last unit added, to be written
    bool pendingHeld_ = false;
    std::unique_ptr<ShapeStore> store_;      // after the list from firstObject
    std::unique_ptr<ShapeStore> heldStore_;  // after the held list
    std::vector<GraphicUnit*> keptAside_;    // units the records cannot hold
    bool restoring_ = false;             // addObject ignores units rebuilt for drawing

    void settlePending();
    void writeOut(GraphicUnit* unit, ShapeStore& store);
    void drawStored(gdImagePtr raster);
};

#endif
