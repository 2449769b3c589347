#include "SequenceGFX.h"
#include "EndRun.h"
#include "FeatureKinds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BaseScale.h"
#include "CDS.h"
#include "Etat.h"
#include "ExtraFeature.h"
#include "Image.h"
#include "Line.h"
#include "Plage.h"
#include "Promoter.h"
#include "SequenceGraph.h"
#include "Terminator.h"
#include "Text.h"
#include "TextEncoding.h"
#include "Xaxe.h"

const char* const RegimeColours[10] = {"Red",   "Blue2",    "Green4",         "Magenta4",
                                       "Cyan",  "Magenta2", "LightSlateGrey", "Pink",
                                       "Black", "Yellow"};

SequenceGFX::SequenceGFX() {}

SequenceGFX::~SequenceGFX() { delete axe; }

void SequenceGFX::setAttributes(int s, int e)
{
    start = s;
    stop = e;
}

Xaxe* SequenceGFX::getAxe() { return axe; }

// ---- drawing ------------------------------------------------------------

namespace {

bool usable(const std::ios& s) { return !s.fail() && !s.bad(); }

// The flag pair a feature is listed and drawn under; -1 for none. The
// kinds of the kinds list go with promoters and terminators.
int flagOf(const Feature* f)
{
    if (f->kindRow < 0 || f->kindRow >= kinds::count())
        return dynamic_cast<const ExtraFeature*>(f) ? static_cast<int>(FlagSlot::Signals) : -1;
    return static_cast<int>(kinds::row(f->kindRow).flags);
}

// The place of a feature of the kinds list in keys (its kind tag is its
// key, cut to the tag's length), or -1.
int keyOf(const Feature* f, const std::vector<std::string>& keys)
{
    if (f->kindRow >= 0)
        return -1;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].compare(0, sizeof f->kind - 1, f->kind) == 0)
            return static_cast<int>(i);
    return -1;
}

// The colours the colour lines of extras give the rows of the kind table
// and the keys of its kinds list; empty where none does.
struct KindColours {
    std::vector<std::string> rows, keys;
    explicit KindColours(const MapExtras* extras)
        : rows(static_cast<size_t>(kinds::count())), keys(extras ? extras->kinds.size() : 0)
    {
        if (!extras || extras->kindColours.empty())
            return;
        for (int i = 0; i < kinds::count(); ++i)
            rows[static_cast<size_t>(i)] = kinds::colourOf(*extras, kinds::row(i).word);
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = kinds::colourOf(*extras, extras->kinds[i]);
    }
};

// The bases of f drawn on the window first..last: a feature in pieces
// keeps its own (each part is cut as it is drawn), one in one piece is cut
// to the window. False when it was cut to less than a base.
bool drawnSpan(const Feature& f, int first, int last, int& s, int& e, bool& clipped)
{
    s = f.start;
    e = f.stop;
    clipped = false;
    if (!f.inPieces() && e > last) {
        e = last;
        clipped = true;
    }
    if (!f.inPieces() && s < first) {
        s = first;
        clipped = true;
    }
    return !clipped || e - s >= 1;
}

}   // namespace

// What the walk that draws the features needs of the lines laid out: the
// shift of each feature on each line it moved on, and where its name goes
// (each sorted by feature), read in the order of the walk.
struct SequenceGFX::Plan {
    struct Shift {
        int number, line, shift;
    };
    struct Name {
        int number = 0, line = 0;
        bool shown = false;
        int keep = 0;   // characters of the name kept, ".." after them when short of it
        int x = 0, y = 0;
        bool leader = false;
        std::array<int, 4> leaderXY{};
    };
    int extraHeight = 0;   // added to every map line
    bool labels = false;
    int yStart = 0, lineHeight = 0;
    std::vector<Shift> shifts;
    std::vector<Name> names;
    size_t nextShift = 0, nextName = 0;
};

void SequenceGFX::Draw(IMAGE*& image, SequenceGraph*& graph, int zorvFlag, int seqFlag, int printF,
                       int printCDS, int printmRNA, int printtRNA, int printrRNA, int printR,
                       int printP, int dessinF, int dessinCDS, int dessinmRNA, int dessintRNA,
                       int dessinrRNA, int dessinR, int dessinPl, int dessinPr, double /*seuil*/,
                       std::istream& results, std::ostream& rangeFile, int* layout,
                       long firstRecord, int ns, int nAutocompl)
{
    // 1. Geometry and regime colours.
    nStates = ns;
    // The colour table has ten regimes; the results reader refuses more.
    const int regimes = std::max(0, std::min(nStates, 10));
    int mx, y, width, bpl, notitle, ut, grad, lineHeight;
    graph->getAttributes(mx, y, width, bpl);
    graph->getAttG(notitle, ut, grad, lineHeight);
    if (bpl <= 0)
        bpl = 1;   // never reached: the run derives a positive multiple of 100

    // 2. The last map line: a window of whole lines ends with base stop at
    // the right end of its last full line.
    const long long span = static_cast<long long>(stop) - start;
    int lastLine = static_cast<int>(span / bpl);
    if (span % bpl == 0)
        --lastLine;

    // 3. Title.
    if (!notitle) {
        image->setTag({Layer::Title, 1});
        DrawTitre(image, y, graph->getTitre(), width, mx, "Black", 10, 1);
        image->setTag({Layer::Title, 2});
        if (zorvFlag == 1 || seqFlag == 1)
            DrawTitre(image, y, graph->getTitre_c(), width, mx, "Black", 10, 0);
        if (ut != 0)
            y += ut;
    }

    // 4. The axis of line 0, below the title and the panels of line 0.
    y += layout[10] + layout[3] + layout[4] + layout[5] + layout[6];
    graph->setYStart(y);

    const int printFlags[6] = {printF, printCDS, printmRNA, printtRNA, printrRNA, printR};
    const int drawFlags[6] = {dessinF, dessinCDS, dessinmRNA, dessintRNA, dessinrRNA, dessinR};
    bool anyFlag = false;
    for (int i = 0; i < 6; ++i)
        anyFlag = anyFlag || printFlags[i] != 0 || drawFlags[i] != 0;

    // Lanes and labels: the lines are laid out before anything is drawn,
    // and every line made as high as the highest needs.
    Plan plan;
    const bool planned = extras && (extras->lanes || extras->labels) && anyFlag;
    if (planned) {
        planLines(plan, graph, drawFlags, lastLine);
        lineHeight += plan.extraHeight;
        graph->lineHeight = lineHeight;
        plan.yStart = y;
        plan.lineHeight = lineHeight;
    }

    // 5. Scale axes.
    delete axe;
    axe = new Xaxe(mx, y, width, start, stop, lastLine, bpl, grad, lineHeight);
    axe->tickNumbers = extras && extras->tickNumbers;
    axe->Draw(image, 1);

    // 6. Features: listed, clipped to the window, drawn.
    const std::vector<std::string> noKeys;
    const std::vector<std::string>& keys = extras ? extras->kinds : noKeys;
    const KindColours colours(extras);
    drawn.rows.assign(static_cast<size_t>(kinds::count()), 0);
    drawn.keys.assign(keys.size(), 0);
    drawn.introns = false;
    if (anyFlag) {
        int number = 0;   // the feature's place in the file, from 1
        for (Feature* f = firstFeature(); f; f = nextFeature()) {
            if (number < 2147483647)
                ++number;
            if (!f->meets(start, stop))
                continue;
            const int flag = flagOf(f);
            if (flag >= 0 && printFlags[flag])
                f->print();
            if (flag >= 0 && drawFlags[flag] && onFeatureDrawn)
                onFeatureDrawn(number, *f);
            // A feature in pieces keeps its parts whole: each is cut to the
            // window as it is drawn.
            int s = 0, e = 0;
            bool clipped = false;
            const bool representable = drawnSpan(*f, start, stop, s, e, clipped);
            if (clipped) {
                f->start = s;
                f->stop = e;
                f->length = e - s;
                if (!representable) {
                    std::cerr << std::endl << " Feature non representable:" << std::endl;
                    f->print();
                    continue;
                }
            }
            if (flag >= 0 && drawFlags[flag]) {
                // Its own colour, else its kind's from the colour lines.
                const int row = f->kindRow >= 0 && f->kindRow < kinds::count() ? f->kindRow : -1;
                const int key = row < 0 ? keyOf(f, keys) : -1;
                const std::string* kindColour = row >= 0   ? &colours.rows[static_cast<size_t>(row)]
                                                : key >= 0 ? &colours.keys[static_cast<size_t>(key)]
                                                           : nullptr;
                if (f->colour[0] != '\0')
                    f->setColour(f->colour);
                else if (kindColour && !kindColour->empty())
                    f->setColour(kindColour->c_str());
                image->setTag({Layer::Feature, number});
                // The kinds of the kinds list keep their own glyph, off the lanes.
                CDS* band =
                    planned && !dynamic_cast<ExtraFeature*>(f) ? dynamic_cast<CDS*>(f) : nullptr;
                if (band)
                    drawPlanned(plan, image, graph, *band, number);
                else
                    f->Draw(image, graph, start, stop, axe);
                if (row >= 0) {
                    ++drawn.rows[static_cast<size_t>(row)];
                    if (kinds::row(row).geneLike && f->lastExon > 0 && f->joined)
                        drawn.introns = true;
                } else if (key >= 0) {
                    ++drawn.keys[static_cast<size_t>(key)];
                }
            }
        }
    }

    // 7-9. Homogeneous ranges, then probability curves. When both are drawn
    // one reading of the records serves the two: the curves' shapes are
    // kept aside while the ranges are made, then follow them.
    const bool resultsUsable = usable(results);
    if (resultsUsable)
        results.seekg(firstRecord, std::ios::beg);
    const bool curves = dessinPr != 0 && resultsUsable;
    bool curvesDrawn = false;
    if (usable(results) && (printP != 0 || dessinPl != 0 || usable(rangeFile))) {
        Plage plage(layout[7], layout[8], layout[6], layout[11]);
        Etat etat(mx, y, width, start, stop, lastLine, bpl, grad, lineHeight,
                  layout[4] + layout[5] + layout[6], layout[3], RegimeColours, regimes);
        if (plage.Draw(image, graph, start, stop, axe, results, printP, dessinPl, rangeFile,
                       regimes, RegimeColours, curves ? &etat : nullptr) != 0)
            endRun(1);
        if (curves) {
            etat.endFed(image);
            curvesDrawn = true;
        }
    }
    if (curves && !curvesDrawn) {
        results.clear();
        results.seekg(firstRecord, std::ios::beg);
        Etat etat(mx, y, width, start, stop, lastLine, bpl, grad, lineHeight,
                  layout[4] + layout[5] + layout[6], layout[3], RegimeColours, regimes);
        etat.Draw(image, results);
    }

    // 10. Feature legend.
    int legendX = mx, legendY = y;
    image->setTag({Layer::FeatureLegend, 0});
    Legend(image, lastLine, mx, y + plan.extraHeight, dessinF, dessinCDS, dessinmRNA, dessintRNA,
           dessinrRNA, dessinR, legendX, legendY, layout, width);

    // 11. Regime legend.
    image->setTag({Layer::RegimeLegend, 0});
    if (resultsUsable && (dessinPl != 0 || dessinPr != 0))
        Plage::Legend(image, mx, legendY, nAutocompl, regimes, RegimeColours, layout[7], dessinPl,
                      dessinPr, width);

    // 12. Scale bar, then an invisible text that ends the picture.
    image->setTag({Layer::ScaleBar, 0});
    long long barLength;
    long long barBases;
    if (grad < bpl) {
        barLength = static_cast<long long>(grad) * width / bpl;
        barBases = grad;
    } else {
        barLength = width / 10;
        barBases = bpl / 10;
    }
    const int xBar = static_cast<int>(mx + barLength);
    new Line(image, mx, legendY, xBar, legendY, "Black");
    new Line(image, mx, legendY - 1, mx, legendY + 1, "Black");
    new Line(image, xBar, legendY - 1, xBar, legendY + 1, "Black");
    char text[40];
    std::snprintf(text, sizeof text, "%lld bases", barBases);
    new Text(image, xBar + 15, legendY, text, "Black", 10);
    legendY += 15;
    new Text(image, mx, legendY, " ", "White", 12);
}

// ---- lanes and labels ---------------------------------------------------

void SequenceGFX::planLines(Plan& plan, SequenceGraph* graph, const int* drawFlags, int lastLine)
{
    glyph::Frame frame;
    frame.first = start;
    frame.last = stop;
    graph->getAttributes(frame.mx, frame.yStart, frame.width, frame.bpl);
    // y counted from each line's axis.
    frame.yStart = 0;
    frame.lineHeight = 0;
    frame.scale = basescale::scaleOf(frame.bpl, frame.mx, frame.mx + frame.width);
    plan.labels = extras->labels;

    // What each line holds, from one walk of the features drawn.
    std::vector<std::vector<lanes::Item>> lines(static_cast<size_t>(lastLine) + 1);
    std::vector<std::pair<int, lanes::Box>> extents;
    std::vector<lanes::Span> runs;
    std::vector<lanes::Box> parts;
    int number = 0;
    for (Feature* f = firstFeature(); f; f = nextFeature()) {
        if (number < INT_MAX)
            ++number;
        if (!f->meets(start, stop))
            continue;
        const int flag = flagOf(f);
        int s = 0, e = 0;
        bool clipped = false;
        if (flag < 0 || !drawFlags[flag] || !drawnSpan(*f, start, stop, s, e, clipped))
            continue;
        const CDS* c = dynamic_cast<const ExtraFeature*>(f) ? nullptr : dynamic_cast<const CDS*>(f);
        if (c) {
            glyph::Gene g = c->band();
            g.start = s;
            g.stop = e;
            const glyph::Geometry geo = c->geometry(frame, g);
            // The extents of its pieces on each line, by line.
            extents.clear();
            for (const glyph::Piece& p : geo.pieces) {
                if (p.line < 0 || p.line > lastLine)
                    continue;
                lanes::Box b{p.xy[0], p.xy[1], p.xy[0], p.xy[1]};
                for (int k = 1; k < p.points; ++k) {
                    b.x0 = std::min(b.x0, p.xy[2 * k]);
                    b.x1 = std::max(b.x1, p.xy[2 * k]);
                    b.y0 = std::min(b.y0, p.xy[2 * k + 1]);
                    b.y1 = std::max(b.y1, p.xy[2 * k + 1]);
                }
                extents.emplace_back(p.line, b);
            }
            std::sort(extents.begin(), extents.end(), [](const auto& a, const auto& b) {
                return a.first != b.first ? a.first < b.first : a.second.x0 < b.second.x0;
            });
            // The bases it covers: a span for each run of its pieces.
            runs.clear();
            if (c->inPieces()) {
                for (const glyph::Gene& run : glyph::pieceRuns(g, c->partStrands, c->joined))
                    runs.emplace_back(run.start, run.stop);
            } else {
                runs.emplace_back(s, e);
            }
            // One item a line: its pieces that touch one another make a part.
            for (size_t k = 0; k < extents.size();) {
                const int L = extents[k].first;
                lanes::Item item;
                item.number = number;
                // The line's bases; the last line holds the window's last base.
                const long long lo = start + static_cast<long long>(L) * frame.bpl;
                const long long hi = L == lastLine ? stop : lo + frame.bpl - 1;
                for (const lanes::Span& run : runs) {
                    const long long a = std::max<long long>({run.first, lo, start});
                    const long long b = std::min<long long>({run.second, hi, stop});
                    if (a <= b)
                        item.bases.emplace_back(static_cast<int>(a), static_cast<int>(b));
                }
                item.pos = c->pos;
                item.height = c->height;
                item.glyph = extents[k].second;
                parts.clear();
                for (; k < extents.size() && extents[k].first == L; ++k) {
                    const lanes::Box& b = extents[k].second;
                    if (!parts.empty() && b.x0 <= parts.back().x1 + 1) {
                        lanes::Box& a = parts.back();
                        a = lanes::Box{a.x0, std::min(a.y0, b.y0), std::max(a.x1, b.x1),
                                       std::max(a.y1, b.y1)};
                    } else {
                        parts.push_back(b);
                    }
                    lanes::Box& u = item.glyph;
                    u = lanes::Box{std::min(u.x0, b.x0), std::min(u.y0, b.y0), std::max(u.x1, b.x1),
                                   std::max(u.y1, b.y1)};
                }
                if (parts.size() > 1)
                    item.parts = parts;
                if (geo.label.shown && geo.label.line == L) {
                    item.labelled = true;
                    item.name = g.name;
                    item.spanStart = geo.label.spanStart;
                    item.spanEnd = geo.label.spanEnd;
                    item.under = geo.label.under;
                    item.labelY = geo.label.y;
                }
                lines[static_cast<size_t>(L)].push_back(std::move(item));
            }
        } else if (dynamic_cast<const Promoter*>(f) || dynamic_cast<const Terminator*>(f)) {
            const int L = basescale::lineOf(s, start, frame.bpl);
            if (L < 0 || L > lastLine)
                continue;
            const int x = basescale::column(
                frame.mx, static_cast<long long>(s) - start - static_cast<long long>(L) * frame.bpl,
                frame.scale);
            lanes::Item item;
            item.number = number;
            item.signal = true;
            const Promoter* p = dynamic_cast<const Promoter*>(f);
            item.glyph = p ? p->extent(x, 0) : dynamic_cast<const Terminator*>(f)->extent(x, 0);
            lines[L].push_back(std::move(item));
        }
    }

    // The numbers under both ends of each axis (Xaxe::Draw) are in the way
    // of names too, and so is their whole row when every tick is numbered.
    for (int L = 0; L <= lastLine; ++L) {
        const long long first = start + static_cast<long long>(L) * frame.bpl;
        long long last = first + frame.bpl - 1;
        int xEnd = frame.mx + frame.width;
        if (L == lastLine) {
            last = stop;
            xEnd = frame.mx +
                   basescale::offsetPixels(static_cast<long long>(stop) - first, frame.scale);
        }
        for (const auto& end : {std::make_pair(first, frame.mx), std::make_pair(last, xEnd)}) {
            const int n = static_cast<int>(std::to_string(end.first).size());
            lanes::Item item;
            item.signal = true;
            item.glyph = lanes::textBox(end.second - lanes::CharWidth * (n / 2), 8, n);
            lines[static_cast<size_t>(L)].push_back(item);
        }
        // With every graduation tick numbered (ticknumbers 1), the row of the
        // numbers is in the way along the whole line.
        if (extras->tickNumbers) {
            lanes::Item row;
            row.signal = true;
            row.glyph = lanes::textBox(frame.mx, 8, frame.width / lanes::CharWidth + 1);
            lines[static_cast<size_t>(L)].push_back(row);
        }
    }

    // Each line laid out on its own; what drawing needs of it kept.
    const lanes::Options options{extras->lanes, extras->labels, frame.mx, frame.mx + frame.width};
    for (int L = 0; L <= lastLine; ++L) {
        std::vector<lanes::Item>& items = lines[static_cast<size_t>(L)];
        const lanes::LineLayout layout = lanes::layOutLine(L, items, options);
        if (onLineLaidOut)
            onLineLaidOut(layout);
        plan.extraHeight = std::max(plan.extraHeight, layout.extraHeight);
        for (const lanes::Glyph& g : layout.glyphs)
            if (g.band >= 0 && g.shift != 0)
                plan.shifts.push_back({g.number, L, g.shift});
        size_t k = 0;
        for (const lanes::Item& item : items) {
            if (!plan.labels || !item.labelled || item.name.empty())
                continue;
            Plan::Name name;
            name.number = item.number;
            name.line = L;
            if (k < layout.labels.size() && layout.labels[k].number == item.number) {
                const lanes::Label& label = layout.labels[k++];
                name.shown = true;
                name.keep = label.text == item.name ? static_cast<int>(item.name.size())
                                                    : static_cast<int>(label.text.size()) - 2;
                name.x = label.x;
                name.y = label.y;
                name.leader = label.leader;
                std::copy(label.leaderXY, label.leaderXY + 4, name.leaderXY.begin());
            }
            plan.names.push_back(name);
        }
        std::vector<lanes::Item>().swap(items);
    }
    auto byFeature = [](const auto& a, const auto& b) {
        return a.number != b.number ? a.number < b.number : a.line < b.line;
    };
    std::sort(plan.shifts.begin(), plan.shifts.end(), byFeature);
    std::sort(plan.names.begin(), plan.names.end(), byFeature);
}

void SequenceGFX::drawPlanned(Plan& plan, IMAGE*& image, SequenceGraph*& graph, CDS& feature,
                              int number)
{
    std::vector<int> lineShift;
    while (plan.nextShift < plan.shifts.size() && plan.shifts[plan.nextShift].number < number)
        ++plan.nextShift;
    for (; plan.nextShift < plan.shifts.size() && plan.shifts[plan.nextShift].number == number;
         ++plan.nextShift) {
        const Plan::Shift& s = plan.shifts[plan.nextShift];
        if (static_cast<size_t>(s.line) >= lineShift.size())
            lineShift.resize(static_cast<size_t>(s.line) + 1, 0);
        lineShift[static_cast<size_t>(s.line)] = s.shift;
    }
    while (plan.nextName < plan.names.size() && plan.names[plan.nextName].number < number)
        ++plan.nextName;
    glyph::PlacedLabel label;
    const bool named =
        plan.nextName < plan.names.size() && plan.names[plan.nextName].number == number;
    if (named) {
        const Plan::Name& n = plan.names[plan.nextName];
        const int axis = plan.yStart + n.line * plan.lineHeight;
        label.shown = n.shown;
        label.text = glyph::cutName(feature.name, n.keep);
        label.x = n.x;
        label.y = axis + n.y;
        label.leader = n.leader;
        label.leaderXY = {n.leaderXY[0], axis + n.leaderXY[1], n.leaderXY[2], axis + n.leaderXY[3]};
    }
    feature.drawPlaced(image, graph, start, stop, axe, lineShift, named ? &label : nullptr);
}

void SequenceGFX::DrawTitre(IMAGE*& image, int& y, char* title, int width, int mx,
                            const char* color, int size, int centred)
{
    if (!title) {
        std::cerr << " Probleme dans SEQUENCE::Draw: pas de titre!!! " << std::endl;
        endRun(1);
    }
    const int c = (size == 10) ? 6 : 8;
    // A line never holds more than a text shape can.
    const int m = std::min(width / c, static_cast<int>(Text::MaxLength));
    // A title written in UTF-8 whose characters Latin-1 has is drawn as
    // Latin-1, as a title written so is; one with other characters keeps
    // its bytes (the vector outputs show them as UTF-8).
    std::string latin1;
    if (isLatin1AsUtf8(title)) {
        latin1 = toLatin1(title);
        title = &latin1[0];
    }
    const int length = static_cast<int>(std::strlen(title));
    if (length <= m) {
        new Text(image, mx + width / 2 - (length * c) / 2, y, title, color, size);
        y += size + 3;
        return;
    }
    std::vector<std::string> lines;
    int count = 0;
    decoupeChaine(title, m, lines, count);
    for (const std::string& line : lines) {
        const int n = static_cast<int>(line.size());
        const int x = centred ? mx + width / 2 - (n * c) / 2 : mx;
        new Text(image, x, y, line.c_str(), color, size);
        y += size + 3;
    }
}

void SequenceGFX::decoupeChaine(char* text, int maxLen, std::vector<std::string>& lines, int& count)
{
    lines.clear();
    // Below two characters a cut word would make no progress.
    if (maxLen < 2)
        maxLen = 2;
    const size_t cap = static_cast<size_t>(maxLen);

    std::vector<std::string> words;
    if (text) {
        const char* sep = " \n\r\t";
        const char* p = text;
        while (*p) {
            p += std::strspn(p, sep);
            const size_t n = std::strcspn(p, sep);
            if (n > 0)
                words.emplace_back(p, n);
            p += n;
        }
    }
    auto word = [&](size_t i) -> std::string {
        return i < words.size() ? words[i] : std::string();
    };

    std::string line;
    auto close = [&]() {
        lines.push_back(line);
        line.clear();
    };
    auto append = [&](const std::string& w) {
        if (!line.empty())
            line += ' ';
        line += w;
    };

    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const std::string w1 = word(i + 1), w2 = word(i + 2);
        if (w.size() + line.size() + 1 < cap && w1 != ":") {
            append(w);
        } else if (w1 == ":" && w.size() + line.size() + w2.size() + 4 < cap) {
            append(w);
        } else if (w.size() < cap) {
            close();
            line = w;
        } else {
            size_t r = w.size(), o = 0;
            while (r > 0) {
                if (line.empty() && lines.empty()) {
                    line = w.substr(0, cap - 1) + "-";
                    r -= cap - 1;
                    o += cap - 1;
                } else {
                    close();
                    if (r <= cap) {
                        line = w.substr(o, r);
                        r = 0;
                    } else {
                        line = w.substr(o, cap - 1) + "-";
                        r -= cap - 1;
                        o += cap - 1;
                    }
                }
            }
        }
    }
    close();
    count = static_cast<int>(lines.size());
}

void SequenceGFX::Legend(IMAGE*& image, int lastLine, int mx, int y, int dessinF, int dessinCDS,
                         int dessinmRNA, int dessintRNA, int dessinrRNA, int dessinR, int& legendX,
                         int& legendY, int* layout, int width)
{
    int& X = legendX;
    int& Y = legendY;
    const int limit = mx + width;
    const int lineHeight = axe ? axe->lineHeight : 0;
    X = mx;
    Y = lastLine * lineHeight + y + layout[9];
    if (!dessinF && !dessinCDS && !dessinmRNA && !dessintRNA && !dessinrRNA && !dessinR)
        return;

    auto caption = [&](const char* text) { new Text(image, X, Y, text, "Black", 10); };
    auto newRow = [&]() {
        X = mx;
        Y += 15;
    };
    // legend present: the entries of the kinds drawn only.
    const bool present = extras && extras->legendPresent;
    auto shown = [&](const std::vector<long>& counts, size_t i) {
        return !present || (i < counts.size() && counts[i] > 0);
    };
    auto rowShown = [&](int row) { return shown(drawn.rows, static_cast<size_t>(row)); };
    const KindColours colours(extras);
    auto paint = [&](Feature& f, const std::string& colour) {
        if (!colour.empty())
            f.setColour(colour.c_str());
    };

    // Promoters and terminators: the caption of the kind, then a sample and
    // its direction for each strand.
    auto bothStrands = [&](int row, auto sample) {
        const FeatureKind& k = kinds::row(row);
        auto one = [&](int strand) {
            auto f = sample(strand);
            paint(f, colours.rows[static_cast<size_t>(row)]);
            f.simpleDraw(image, X, Y - 4);
        };
        caption(k.caption);
        X += k.captionWidth;
        one(1);
        X += 6;
        caption("(5'->3')");
        X += 60;
        one(-1);
        X += 6;
        caption("(3'->5')");
    };
    const bool promoters = rowShown(kinds::PromoterRow);
    const bool terminators = rowShown(kinds::TerminatorRow);
    if (promoters)
        bothStrands(kinds::PromoterRow, [](int strand) { return Promoter("bidon", 1, 2, strand); });
    if (promoters && terminators) {
        if (X + 240 > limit)
            newRow();
        else
            X += 60;
    }
    if (terminators)
        bothStrands(kinds::TerminatorRow,
                    [](int strand) { return Terminator("bidon", 1, 2, strand); });
    if (promoters || terminators)
        newRow();

    // Gene-like kinds, each a caption and a sample, in the table's order.
    const int zero = 0;
    auto gene = [&](CDS& f, int s) { f.simpleDraw(image, s, Y, s + 6); };
    int s = X;
    bool firstGene = true;
    for (int row = 0; row < kinds::count(); ++row) {
        const FeatureKind& k = kinds::row(row);
        if (!k.geneLike || !rowShown(row))
            continue;
        if (!firstGene && k.breakBefore > 0 && s + k.breakBefore > limit)
            newRow();
        firstGene = false;
        caption(k.caption);
        s = X + k.captionWidth;
        std::unique_ptr<Feature> sample = k.make("", &zero, &zero, 0, 1, 1);
        paint(*sample, colours.rows[static_cast<size_t>(row)]);
        if (CDS* c = dynamic_cast<CDS*>(sample.get()))
            gene(*c, s);
        X = s + 24;
    }
    if (!firstGene)
        newRow();

    // The kinds of the kinds list, each its key and a sample, in its order.
    bool firstKey = true;
    for (size_t i = 0; i < colours.keys.size(); ++i) {
        if (!shown(drawn.keys, i))
            continue;
        const std::string& key = extras->kinds[i];
        const std::string text = key + " : ";
        const int width = 6 * static_cast<int>(text.size());
        if (!firstKey && X + width + 24 > limit)
            newRow();
        firstKey = false;
        caption(text.c_str());
        s = X + width;
        ExtraFeature sample("", &zero, &zero, 0, 1, key.c_str(),
                            kinds::otherColour(static_cast<int>(i)));
        paint(sample, colours.keys[i]);
        sample.simpleDraw(image, s, Y, s + 6);
        X = s + 24;
    }
    if (!firstKey)
        newRow();
    if (present && firstGene)
        return;   // no gene-like kind drawn: nothing of their looks to tell

    // Known and unknown function.
    caption("Fonction : inconnue ");
    s = X + 120;
    CDS unknown("", 1, 2, 1, 0, "DimGrey");
    gene(unknown, s);
    X = s + 24;
    caption("connue ");
    s = X + 42;
    CDS known("", 1, 2, 1, 1, "DimGrey");
    gene(known, s);
    X = s + 24;
    if (present && !drawn.introns) {
        Y += 15;
        return;
    }
    if (s + 156 > limit)
        newRow();

    // Genes with introns.
    caption("Genes avec introns : ");
    s = X + 126;
    CDS split("", 1, 2, 1, 1, "DimGrey");
    const int starts[2] = {s, s + 16};
    const int stops[2] = {s + 6, s + 22};
    split.simpleDrawIntron(image, starts, Y, stops, 1);
    X = s + 30;
    Y += 15;
}
