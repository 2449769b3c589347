// The canvas of the image library: a display list of shapes in order of
// creation, the table of 32 named colours (and after them the colours
// written #rrggbb that its shapes name), and the rendering of it all.
//
// The display list keeps its first units (memoryUnits(), DefaultMemoryUnits
// unless set) as objects; the units after them are written, each as it
// comes, as compact records to an anonymous temporary file and rebuilt in
// order when the list is walked (SpillList), so the memory a picture takes
// does not grow with its units. A walk (forEachUnit, render) always sees
// every unit, in order, with everything a renderer needs.
#ifndef IMAGE_IMAGE_H
#define IMAGE_IMAGE_H

#include <gd.h>

#include <cstdio>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "ColorTable.h"
#include "GraphicUnit.h"
#include "OutputFormat.h"
#include "ShapeCodec.h"
#include "SpillList.h"

class Color;
class Renderer;

// Library-wide defaults of a new shape.
extern int DefaultSize;               // 1
extern const char* DefaultPenColor;   // "Black"
extern short DefaultFilled;           // 0

class IMAGE {
public:
    int objectCount;     // units added so far
    int width;           // largest MaxX of the units
    int height;          // largest MaxY of the units
    Color* firstColor;   // head of the colour table
    int colorCount;      // 32, and the colours #rrggbb kept

    // Units kept as objects before the rest go to the temporary file.
    static constexpr int DefaultMemoryUnits = 16384;

    IMAGE();
    ~IMAGE();
    IMAGE(const IMAGE&) = delete;
    IMAGE& operator=(const IMAGE&) = delete;

    // Takes ownership of a complete unit and appends it, with the tag in
    // force; grows the extent. A shape's constructor calls it last. A
    // colour of the unit written #rrggbb is kept in the colour table, after
    // the others, the first time a unit names it: every renderer then draws
    // it as it is written (the GIF and PNG palette grows with it, within
    // gd's 256 entries; past them such a colour is drawn as the nearest the
    // palette has).
    void addObject(GraphicUnit* unit);

    // The tag given to the units added from now on (see UnitTag).
    void setTag(UnitTag tag) { tag_ = tag; }
    UnitTag tag() const { return tag_; }

    // While holding, the units added are kept aside in their own list (they
    // count and grow the extent all the same); releaseHeld() appends them,
    // in their order, after the units of the picture. This lets one reading
    // of an input build two parts of the map whose units must follow one
    // another. Walks and renders append whatever is still held first, and
    // end the holding.
    void holdShapes(bool on) { holding_ = on; }
    void releaseHeld();

    // Calls f(GraphicUnit&) on every unit in order. A unit rebuilt from
    // its record lives for its call only; f adds no unit. A temporary file
    // that cannot be read back ends the run.
    template <class F>
    void forEachUnit(F&& f)
    {
        holding_ = false;
        releaseHeld();
        if (!units_.forEach(f))
            storeUnreadable();
    }
    // Hands every unit, in order, to the renderer.
    void render(Renderer& renderer);
    // Frees every unit (the extent and count stay).
    void clearUnits();

    // Renders every unit in order of creation and writes an interlaced GIF
    // with a transparent white background, then frees the units. Above
    // 100000 units it asks on standard output whether to go on and reads
    // the answer from standard input; 'n' (or no answer: the end of input,
    // a NUL byte, 100 wrong answers) ends the run with status 1. The file
    // is replaced only by a complete new picture (ReplacingFile): a run
    // that ends on the way leaves the earlier file as it was.
    void Gif(const char* fileName);
    // The same with the question's streams given (used by tests).
    void Gif(const char* fileName, std::istream& answers, std::ostream& questions);
    // The same picture written into the file at path (created or emptied),
    // named fileName in the messages: the caller replaces fileName with it
    // once every output of the run is complete.
    void GifInto(const char* path, const char* fileName, std::istream& answers,
                 std::ostream& questions);

    // One file of a picture written in several formats: its format, the
    // file written (a temporary one, see ReplacingFile) and the name the
    // messages give.
    struct OutputFile {
        OutputFormat format;
        std::string path;
        std::string name;
    };
    // Writes every file from the one drawing, in order, asking the size
    // question of GIF first (once); the units stay (clearUnits frees them). The GIF, and the
    // PNG at scale 1, are gd's raster of the picture (the PNG opaque unless
    // options.transparent); a larger PNG and the PDF are drawn by cairo,
    // the SVG written as text. A file that cannot be written ends the run
    // with a message naming it.
    void writeFiles(const std::vector<OutputFile>& files, const DrawingOptions& options,
                    std::istream& answers, std::ostream& questions);

    Color* getColor(const char* name);
    int gifColor(const char* name);
    // The table entry of a colour id; black for a name outside the table
    // that is no colour #rrggbb a unit of the picture named.
    Color* colorOf(ColorId id) const;

    // Text metrics: 9 tiny (5x8), 10 small (6x12), 12 large (8x16);
    // any other size has no font and metrics of -1.
    static gdFontPtr GifTextSize(int size);
    static int GifTextWidth(int size);
    static int GifTextHeight(int size);
    int getTextWidth(const char* text, int size);

    // How many units are kept as objects (tests set a small number before
    // adding units; 0 sends every unit to the file).
    void setMemoryUnits(int units) { budget_.limit = units < 0 ? 0 : units; }
    int memoryUnits() const { return budget_.limit; }
    // Units written out of memory so far (held ones included).
    long long spilledUnits() const { return units_.records() + held_.records(); }

private:
    using UnitList = SpillList<GraphicUnit, ShapeCodec>;

    std::vector<Color*> byId_;            // the table's entries by colour id (null: none)
    std::deque<std::string> keptNames_;   // the names of the colours #rrggbb kept
    UnitTag tag_;
    bool holding_ = false;
    SpillBudget budget_{DefaultMemoryUnits};
    UnitList units_;
    UnitList held_;

    [[noreturn]] static void storeUnreadable();
    // Keeps the colour of id in the table when it is written #rrggbb.
    void keepColour(ColorId id);
    // The palette raster of the picture, every unit drawn (units kept);
    // white is entry 0. Ends the run when gd cannot make it.
    gdImagePtr rasterise(const char* fileName, bool interlace);
    void askIfLarge(std::istream& answers, std::ostream& questions);
    // The raster written by gd's writer into the file at path.
    // The raster written by gd's writer into the open file, which is closed;
    // a write error ends the run.
    void writeRaster(gdImagePtr raster, OutputFormat format, bool transparent, FILE* file,
                     const char* fileName);
    [[noreturn]] static void writeFailed(const char* fileName);
};

#endif
