#include "SequenceGFX.h"
#include "EndRun.h"
#include "FeatureKinds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}   // namespace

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

    // 5. Scale axes.
    delete axe;
    axe = new Xaxe(mx, y, width, start, stop, lastLine, bpl, grad, lineHeight);
    axe->tickNumbers = extras && extras->tickNumbers;
    axe->Draw(image, 1);

    // 6. Features: listed, clipped to the window, drawn.
    const int printFlags[6] = {printF, printCDS, printmRNA, printtRNA, printrRNA, printR};
    const int drawFlags[6] = {dessinF, dessinCDS, dessinmRNA, dessintRNA, dessinrRNA, dessinR};
    bool anyFlag = false;
    for (int i = 0; i < 6; ++i)
        anyFlag = anyFlag || printFlags[i] != 0 || drawFlags[i] != 0;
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
            bool clipped = false;
            if (!f->inPieces() && f->stop > stop) {
                f->stop = stop;
                clipped = true;
            }
            if (!f->inPieces() && f->start < start) {
                f->start = start;
                clipped = true;
            }
            if (clipped) {
                f->length = f->stop - f->start;
                if (f->length < 1) {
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
    Legend(image, lastLine, mx, y, dessinF, dessinCDS, dessinmRNA, dessintRNA, dessinrRNA, dessinR,
           legendX, legendY, layout, width);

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
    // them (the vector outputs show them), and is measured in characters.
    std::string latin1;
    if (isLatin1AsUtf8(title)) {
        latin1 = toLatin1(title);
        title = &latin1[0];
    }
    const int length = static_cast<int>(characterCount(title));
    if (length <= m) {
        new Text(image, mx + width / 2 - (length * c) / 2, y, title, color, size);
        y += size + 3;
        return;
    }
    std::vector<std::string> lines;
    int count = 0;
    decoupeChaine(title, m, lines, count);
    for (const std::string& line : lines) {
        const int n = static_cast<int>(characterCount(line));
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
