// varnel: draws the physical map of an annotated DNA sequence as a GIF.
//
// One pass: command line, results-file head, GenBank file, configuration
// file, derived layout and checks, range file head, then the drawing and
// the GIF file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "EndRun.h"
#include "FeatureKinds.h"
#include "Image.h"
#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "SequenceGraph.h"
#include "TextEncoding.h"
#include "TextInput.h"
#include "records.h"
#include "varnel.h"
#include "varnelrun.h"

using std::cerr;
using std::cout;
using std::endl;

namespace {

[[noreturn]] void erreur(const char* program)
{
    cerr << "Usage : " << program << " -gif <gif-filename> | -o <file.gif|.png|.svg|.pdf> "
         << " [-scale <1-8>]  [-transparent]  [-link <url-pattern>] "
         << " [-seq <GenBank-file>]  [-record <number|name|all>] "
         << " [-conf[ig] <config-filename>] "
         << " [-zorv <zorv-filename> -plage <out-filename>]" << endl;
    endRun(1);
}

// Copies text into a buffer of TitleLength characters and its zero.
void setTitle(char* buffer, const std::string& text)
{
    std::string::size_type n = text.size();
    if (n > static_cast<std::string::size_type>(TitleLength))
        n = TitleLength;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

struct Arguments {
    const char* gif = nullptr;
    const char* seq = nullptr;
    const char* conf = nullptr;
    const char* zorv = nullptr;
    const char* plage = nullptr;
    const char* record = nullptr;
    // -o, in order; -scale, -transparent and -link shape them.
    std::vector<const char*> outputs;
    const char* scale = nullptr;
    bool transparent = false;
    const char* link = nullptr;
};

Arguments parseArguments(int argc, char** argv, const char* program)
{
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(arg, "-gif") == 0)
            a.gif = argv[++i];
        else if (hasValue && std::strncmp(arg, "-conf", 5) == 0)
            a.conf = argv[++i];
        else if (hasValue && std::strcmp(arg, "-zorv") == 0)
            a.zorv = argv[++i];
        else if (hasValue && std::strcmp(arg, "-plage") == 0)
            a.plage = argv[++i];
        else if (hasValue && std::strcmp(arg, "-seq") == 0)
            a.seq = argv[++i];
        else if (hasValue && std::strcmp(arg, "-record") == 0)
            a.record = argv[++i];
        else if (hasValue && std::strcmp(arg, "-o") == 0)
            a.outputs.push_back(argv[++i]);
        else if (hasValue && std::strcmp(arg, "-scale") == 0)
            a.scale = argv[++i];
        else if (hasValue && std::strcmp(arg, "-link") == 0)
            a.link = argv[++i];
        else if (std::strcmp(arg, "-transparent") == 0)
            a.transparent = true;
        else
            erreur(program);
    }
    return a;
}

// Everything one run holds, from the command line to the picture.
// Bytes of a configuration file, read whole into memory.
const size_t MaxConfigBytes = 1 << 20;

struct Run {
    const char* program = "varnel";
    Arguments args;
    // The configuration file as read: its text, whether it could be opened,
    // whether reading it failed, whether it is larger than MaxConfigBytes.
    struct {
        bool loaded = false, opened = false, bad = false, tooLarge = false;
        std::string text;
        bool usable() const { return opened && !bad && !tooLarge; }
    } conf;
    int zorvFlag = 0, seqFlag = 0, plageFlag = 0;

    int config[ConfigCount];
    // What the map draws beyond its default: as the whole configuration
    // file sets it, and as read ahead of the GenBank file for its reader
    // (the kinds it keeps, the colours of its features).
    MapExtras extras, readerExtras;
    double seuil = 0.0;
    int titleFlag = 0;
    int layout[LayoutCount] = {0};
    int lineHeight = 0;

    // The results file: its head, and the stream left open for the panels
    // at the record of the first base to draw.
    std::ifstream zorv;
    char zorvTitle[TitleLength + 1] = {0};
    int zorvLength = 0;
    int nStates = 0;
    int type = 0, second = 0, order = 0, algo = 0, nAutocompl = 0, outputKind = 0;
    char letter = 'N';
    long firstRecord = 0;

    // The image, the sequence and its reader live until the end of the run.
    std::unique_ptr<IMAGE> imageOwner{new IMAGE()};
    IMAGE* image = imageOwner.get();
    std::unique_ptr<SequenceGFX> seq{new SequenceGFX()};
    SequenceGB gb;
    // The GenBank file (or standard input), open while records are read;
    // gzip data is inflated by a thread of its own, ahead of the reader.
    TextInput seqInput{TextInput::DefaultBlockSize, true};
    bool seqOpen = false;

    // -record: the record to draw. With -record all, the record being drawn
    // (from 1), its name and its file, the names of the files so far, and
    // whether the record before was read to its end (the input then stands
    // at the beginning of a line).
    RecordChoice record;
    long recordNumber = 0;
    std::string recordName, recordGif, gifPattern;
    RecordFiles recordFiles;
    // The files of -o: their formats, their names (with -record all, this
    // record's), the names given and the record files made from them.
    std::vector<OutputFormat> outFormats;
    std::vector<std::string> outNames, outPatterns;
    std::vector<RecordFiles> outRecordFiles;
    DrawingOptions drawing;
    // What the vector outputs say of each feature drawn, by its number.
    struct DrawnFeature {
        std::string kind, name;
        int start, stop, strand;
    };
    std::map<int, DrawnFeature> drawnFeatures;
    bool recordWhole = true;
    bool recordsDone = false;

    char titre[TitleLength + 1] = {0};
    std::string titre_c;
    // The range file: written under a temporary name, replacing the file
    // named once the run has succeeded (ReplacingFile).
    std::unique_ptr<ReplacingFile> plageFile;
    std::ofstream plage;
    std::unique_ptr<SequenceGraph> graph;

    Run()
    {
        for (int i = 0; i < ConfigCount; ++i)
            config[i] = ConfigDefaults[i];
        gb.setSequence(seq.get());
    }

    // With -record all, the map of the next record: the one before freed,
    // then a new sequence and picture and the settings back to their
    // defaults. The reader and the input go on.
    void newMap()
    {
        graph.reset();
        seq.reset();
        imageOwner.reset();
        seq.reset(new SequenceGFX());
        gb.setSequence(seq.get());
        imageOwner.reset(new IMAGE());
        image = imageOwner.get();
        for (int i = 0; i < ConfigCount; ++i)
            config[i] = ConfigDefaults[i];
        titleFlag = 0;
        for (int& v : layout)
            v = 0;
        lineHeight = 0;
        titre[0] = '\0';
        titre_c.clear();
        drawnFeatures.clear();
        extras = MapExtras();
    }
};

// The formats of -o by their extensions, the scale and the background;
// an unknown extension or a scale out of its range ends the run before
// anything is read.
void readOutputOptions(Run& run)
{
    // Each output's temporary file is removed at exit by a slot of its own
    // (ReplacingFile); a run holds a few more than these at once.
    const size_t MaxOutputs = 32;
    if (run.args.outputs.size() > MaxOutputs) {
        cerr << "Trop de fichiers de sortie : au plus " << MaxOutputs << " options -o" << endl;
        endRun(1);
    }
    for (const char* name : run.args.outputs) {
        OutputFormat format;
        if (!outputFormatOf(name, format)) {
            cerr << "Format inconnu pour le fichier de sortie " << name
                 << " : son extension doit \xeatre .gif, .png, .svg ou .pdf" << endl;
            endRun(1);
        }
        run.outFormats.push_back(format);
        run.outNames.push_back(name);
    }
    run.outPatterns = run.outNames;
    run.outRecordFiles.resize(run.outNames.size());
    if (run.args.scale) {
        const char* text = run.args.scale;
        char* end = nullptr;
        errno = 0;
        const double scale = std::strtod(text, &end);
        if (end == text || *end != '\0' || errno != 0 || !(scale >= 1 && scale <= 8)) {
            cerr << "L'\351chelle de l'option -scale doit \xeatre un nombre de 1 \xe0 8 : " << text
                 << endl;
            endRun(1);
        }
        run.drawing.scale = scale;
    }
    run.drawing.transparent = run.args.transparent;
}

// The command line: the usage line and the option errors end the run at
// once.
void readCommandLine(Run& run, int argc, char** argv)
{
    run.program = (argc > 0 && argv[0]) ? argv[0] : "varnel";
    run.args = parseArguments(argc, argv, run.program);
    run.zorvFlag = run.args.zorv ? 1 : 0;
    run.seqFlag = run.args.seq ? 1 : 0;
    run.plageFlag = run.args.plage ? 1 : 0;
    if (!run.args.gif && run.args.outputs.empty()) {
        cerr << "Le fichier de sortie de l'image est obligatoire (argument -gif ou -o)" << endl
             << endl;
        erreur(run.program);
    }
    if (!run.seqFlag && !run.zorvFlag) {
        cerr << "L'une au moins des 2 options -seq ou -zorv est obligatoire" << endl << endl;
        erreur(run.program);
    }
    readOutputOptions(run);
    if (run.args.record) {
        run.record = parseRecordChoice(run.args.record);
        if (run.record.kind == RecordChoice::Invalid) {
            cerr << "La valeur de l'option -record doit \xeatre un num\xe9ro d'enregistrement"
                 << " (1, 2...), un nom ou all" << endl
                 << endl;
            erreur(run.program);
        }
        if (!run.seqFlag) {
            cerr << "L'option -record choisit un enregistrement du fichier GenBank (argument -seq)"
                 << endl
                 << endl;
            erreur(run.program);
        }
        if (run.record.kind == RecordChoice::All && run.zorvFlag) {
            cerr << "Les options -record all et -zorv ne vont pas ensemble : un fichier ZORV ne"
                 << " d\351crit qu'une s\xe9quence" << endl
                 << endl;
            erreur(run.program);
        }
    }
}

// A file descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    void reset(int fd)
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Whether the file at path can be read only once (a pipe, a process
// substitution, a socket): the drawing goes back in the results file.
bool readOnce(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

// The directory of the copies of such files: $TMPDIR, else /tmp.
std::string temporaryDirectory()
{
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

enum class CopyStatus { Done, ReadFailed, WriteFailed };

// Copies the file at path, to its end, into a new temporary file held
// open by copy, a block at a time. The temporary file loses its name as
// soon as it is made, so that it goes with the run however the run ends.
CopyStatus copyToTemporary(const char* path, Descriptor& copy)
{
    Descriptor in(open(path, O_RDONLY));
    if (in.get() < 0)
        return CopyStatus::ReadFailed;
    std::string name = temporaryDirectory() + "/varnel-zorv-XXXXXX";
    copy.reset(mkstemp(&name[0]));
    if (copy.get() < 0)
        return CopyStatus::WriteFailed;
    unlink(name.c_str());
    std::vector<char> block(1 << 16);
    for (;;) {
        ssize_t n = read(in.get(), block.data(), block.size());
        if (n == 0)
            return CopyStatus::Done;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return CopyStatus::ReadFailed;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(copy.get(), block.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno != EINTR)
                return CopyStatus::WriteFailed;
            if (w > 0)
                done += w;
        }
    }
}

// Opens the results file. One that can be read only once is read whole
// into a temporary file first, and the drawing reads the copy.
int openResults(Run& run)
{
    Descriptor copy;
    if (!readOnce(run.args.zorv)) {
        run.zorv.open(run.args.zorv);
    } else {
        switch (copyToTemporary(run.args.zorv, copy)) {
        case CopyStatus::Done: run.zorv.open("/dev/fd/" + std::to_string(copy.get())); break;
        case CopyStatus::ReadFailed: run.zorv.setstate(std::ios::failbit); break;
        case CopyStatus::WriteFailed:
            cerr << endl
                 << "Le fichier ZORV " << run.args.zorv
                 << " ne se lit qu'une fois (un tube) : sa copie dans un fichier temporaire de "
                 << temporaryDirectory() << " est impossible" << endl;
            return 1;
        }
    }
    if (!run.zorv) {
        cerr << endl << "Lecture du fichier ZORV " << run.args.zorv << " impossible" << endl;
        return 1;
    }
    return 0;
}

// A file named on the command line, with the option that names it.
struct NamedFile {
    const char* option;
    const char* path;
};

// The files the run reads: the GenBank file (unless standard input), the
// results file and the configuration file.
std::vector<NamedFile> inputFiles(const Run& run)
{
    std::vector<NamedFile> inputs;
    if (run.seqFlag && std::strcmp(run.args.seq, "-") != 0)
        inputs.push_back({"-seq", run.args.seq});
    if (run.zorvFlag)
        inputs.push_back({"-zorv", run.args.zorv});
    if (run.args.conf)
        inputs.push_back({"-conf", run.args.conf});
    return inputs;
}

// An existing regular file, as the file system knows it.
bool regularFile(const char* path, struct stat& st)
{
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// The file of `files` that is the file path names, or null. Files are told
// apart by device and inode, so that links and other spellings of a path
// are caught. Only regular files that exist are compared: an output that
// does not exist yet is no input, and writing to a device (/dev/null, say)
// destroys nothing.
const NamedFile* sameFileAs(const char* path, const std::vector<NamedFile>& files)
{
    struct stat out;
    if (!regularFile(path, out))
        return nullptr;
    for (const NamedFile& f : files) {
        struct stat in;
        if (regularFile(f.path, in) && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
            return &f;
    }
    return nullptr;
}

// Where a file that does not exist yet would be made: its directory, as
// the file system knows it, and its own name. False when the path names
// something that exists, or a directory that does not.
bool newFileSlot(const char* path, struct stat& dir, std::string& name)
{
    struct stat st;
    if (lstat(path, &st) == 0 || errno != ENOENT)
        return false;
    const std::string p = path;
    const size_t slash = p.rfind('/');
    name = slash == std::string::npos ? p : p.substr(slash + 1);
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
    return !name.empty() && stat(folder.c_str(), &dir) == 0;
}

// The output of `outputs` that is the file path names, or null: the same
// existing file (sameFileAs), or the same new file however spelt.
const NamedFile* sameOutputAs(const char* path, const std::vector<NamedFile>& outputs)
{
    if (const NamedFile* f = sameFileAs(path, outputs))
        return f;
    struct stat dir;
    std::string name;
    if (!newFileSlot(path, dir, name))
        return nullptr;
    for (const NamedFile& f : outputs) {
        struct stat otherDir;
        std::string otherName;
        if (newFileSlot(f.path, otherDir, otherName) && otherName == name &&
            otherDir.st_dev == dir.st_dev && otherDir.st_ino == dir.st_ino)
            return &f;
    }
    return nullptr;
}

// Says that an output is a file the run reads, or the other output.
void sayOverwritten(const NamedFile& output, const NamedFile& other, bool otherIsInput)
{
    cerr << "Le fichier " << output.path << " de l'option " << output.option
         << " est aussi le fichier " << other.path << " de l'option " << other.option;
    if (otherIsInput)
        cerr << " : il serait \351cras\351 par la sortie" << endl;
    else
        cerr << " : une sortie \351craserait l'autre" << endl;
}

// An output that is an input, or one of the outputs before it: said, 1.
int refuseOverwritten(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs)
{
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (const NamedFile* input = sameFileAs(outputs[i].path, inputs)) {
            sayOverwritten(outputs[i], *input, true);
            return 1;
        }
        const std::vector<NamedFile> before(outputs.begin(), outputs.begin() + i);
        if (const NamedFile* output = sameOutputAs(outputs[i].path, before)) {
            sayOverwritten(outputs[i], *output, false);
            return 1;
        }
    }
    return 0;
}

// Before anything is opened for writing: an output that is an input, or
// two outputs one file (existing or to be made), would lose data; the run
// is refused. The range
// file is written only with a results file; with -record all, each record's
// file is checked when its name is made (findRecord).
int refuseOverwrittenInputs(Run& run)
{
    const std::vector<NamedFile> inputs = inputFiles(run);
    std::vector<NamedFile> outputs;
    if (run.record.kind != RecordChoice::All) {
        if (run.args.gif)
            outputs.push_back({"-gif", run.args.gif});
        for (const std::string& name : run.outNames)
            outputs.push_back({"-o", name.c_str()});
    }
    if (run.plageFlag && run.zorvFlag)
        outputs.push_back({"-plage", run.args.plage});
    return refuseOverwritten(outputs, inputs);
}

// The head of the results file; the stream stays open for the drawing.
int readResultsHead(Run& run)
{
    if (!run.zorvFlag) {
        run.zorv.setstate(std::ios::failbit);
        return 0;
    }
    if (int status = openResults(run))
        return status;
    if (LireDebZorv(run.zorv, run.zorvTitle, run.zorvLength) != 0) {
        cerr << endl << "Pas de titre ou de taille sur le fichier ZORV," << run.args.zorv << endl;
        return 1;
    }
    if (LitDebut(run.zorv, run.type, run.second, run.order, run.nStates, run.algo, run.letter,
                 run.nAutocompl, run.outputKind) != 0) {
        cerr << "Plage::Draw: Erreur en lisant l'en-t\xeate du fichier des sorties de ZORV "
             << endl;
        return 1;
    }
    run.firstRecord = static_cast<long>(run.zorv.tellg());
    return 0;
}

// The configuration file's text, read once whatever the file is (a file,
// a pipe, a process substitution): the names keyword is taken from it
// before the GenBank file is read and the rest afterwards, for each record.
void loadConfiguration(Run& run)
{
    if (run.conf.loaded || !run.args.conf)
        return;
    run.conf.loaded = true;
    std::ifstream in(run.args.conf, std::ios::binary);
    run.conf.opened = static_cast<bool>(in);
    if (!in)
        return;
    std::vector<char> block(64 * 1024);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        if (run.conf.text.size() + static_cast<size_t>(in.gcount()) > MaxConfigBytes) {
            run.conf.tooLarge = true;
            return;
        }
        run.conf.text.append(block.data(), static_cast<size_t>(in.gcount()));
    }
    run.conf.bad = in.bad();
}

// The qualifiers that name the features (the names keyword), read from
// the configuration file before the GenBank file, whose features they
// name. The rest of the configuration is read afterwards
// (readConfiguration), which also reports a file that cannot be read.
int readNamesSetting(Run& run)
{
    if (!run.seqFlag || !run.args.conf)
        return 0;
    loadConfiguration(run);
    if (!run.conf.usable())
        return 0;
    std::istringstream in(run.conf.text);
    std::vector<std::string> names;
    if (LireNomsConfig(in, names, &run.readerExtras) == 0) {
        run.gb.setNameQualifiers(names);
        run.gb.setReaderExtras(run.readerExtras);
        return 0;
    }
    return 1;
}

// The name the title gives the sequence: its locus name; when the LOCUS
// line has none, its accession, or else the name of its file (none for
// standard input).
std::string sequenceName(Run& run)
{
    if (run.seq->getLocus()[0] != '\0')
        return run.seq->getLocus();
    if (!run.seq->accession.empty())
        return run.seq->accession;
    const std::string path = run.args.seq;
    if (path == "-")
        return std::string();
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// -record: the input moved on to the record to draw; with -record all, to
// the next one, named on standard output, and its file chosen. A record
// the file does not have is said with the number of records it has. A file
// without any LOCUS line is left to the reader, which says what it is.
int findRecord(Run& run)
{
    std::istream& in = run.seqInput.stream();
    const RecordChoice& choice = run.record;
    long count = 0;
    if (choice.kind == RecordChoice::Number && choice.number > 1) {
        if (run.gb.seekRecord(in, choice.number, count) || count == 0)
            return 0;
        cerr << "Le fichier " << run.args.seq
             << (count == 1 ? std::string(" n'a qu'un enregistrement")
                            : " n'a que " + std::to_string(count) + " enregistrements")
             << " : pas d'enregistrement " << run.args.record << endl;
        return 1;
    }
    if (choice.kind == RecordChoice::Name) {
        if (run.gb.seekRecord(in, choice.name, count) || count == 0)
            return 0;
        cerr << "Aucun enregistrement nomm\xe9 " << choice.name
             << (count == 1 ? std::string(" dans le fichier ") + run.args.seq + ", qui n'en a qu'un"
                            : " parmi les " + std::to_string(count) + " du fichier " + run.args.seq)
             << endl;
        return 1;
    }
    if (choice.kind == RecordChoice::All) {
        if (!run.gb.nextRecord(in, run.recordWhole)) {
            run.recordsDone = run.recordNumber > 0;
            return 0;
        }
        ++run.recordNumber;
        run.recordWhole = false;
        const SequenceGB::RecordHead head = run.gb.recordHead(in);
        // Told in the listing and the messages: a name of any length is
        // cut there, as a title is.
        run.recordName = (head.name.empty() ? head.accession : head.name).substr(0, 80);
        if (!run.gifPattern.empty()) {
            run.recordGif = run.recordFiles.next(run.gifPattern, head, run.recordNumber);
            run.args.gif = run.recordGif.c_str();
        }
        for (size_t i = 0; i < run.outNames.size(); ++i)
            run.outNames[i] =
                run.outRecordFiles[i].next(run.outPatterns[i], head, run.recordNumber);
        cout << "Enregistrement " << run.recordNumber;
        if (!run.recordName.empty())
            cout << " : " << run.recordName;
        cout << endl;
        const std::vector<NamedFile> inputs = inputFiles(run);
        std::vector<NamedFile> outputs;
        if (run.args.gif)
            outputs.push_back({"-gif", run.args.gif});
        for (const std::string& name : run.outNames)
            outputs.push_back({"-o", name.c_str()});
        return refuseOverwritten(outputs, inputs);
    }
    return 0;
}

// Without -record, the records after the first are counted (the input is
// read to its end in large blocks) and a remark says they are not drawn.
void noteOtherRecords(Run& run)
{
    if (run.record.kind != RecordChoice::First)
        return;
    const long others = run.gb.countRecords(run.seqInput.stream());
    if (others == 1)
        cerr << "Remarque: 1 autre enregistrement du fichier " << run.args.seq
             << " est ignor\xe9 (option -record pour le dessiner)" << endl;
    else if (others > 1)
        cerr << "Remarque: " << others << " autres enregistrements du fichier " << run.args.seq
             << " sont ignor\xe9s (option -record pour les dessiner)" << endl;
}

// The GenBank file, compared in length with the results file, and the
// first title line.
int readSequence(Run& run)
{
    if (run.seqFlag) {
        if (!run.seqOpen && !run.seqInput.open(run.args.seq)) {
            cerr << endl
                 << "Lecture du fichier s\xe9quence " << run.args.seq << " impossible" << endl;
            return 1;
        }
        run.seqOpen = true;   // with -record all, for the records that follow
        try {
            if (int status = findRecord(run))
                return status;
            if (run.recordsDone)
                return 0;
            if (run.gb.readSequence(run.seqInput.stream()) != 0) {
                cerr << "Lecture du fichier s\xe9quence " << run.args.seq << " impossible" << endl;
                return 1;
            }
            if (run.record.kind == RecordChoice::All) {
                run.recordWhole = true;   // the next record is looked for from here
            } else {
                noteOtherRecords(run);
                // What is left: a compressed file is checked to its end,
                // standard input emptied.
                run.seqInput.readRest();
            }
        } catch (const CompressedDataError& e) {
            cerr << endl
                 << "Lecture du fichier s\xe9quence " << run.args.seq
                 << " impossible : " << e.what() << endl;
            return 1;
        } catch (const std::ios_base::failure&) {
            cerr << endl
                 << "Lecture du fichier s\xe9quence " << run.args.seq << " impossible" << endl;
            return 1;
        }
    }
    if (run.seqFlag && run.zorvLength != 0 && run.zorvLength != run.seq->getSize()) {
        cerr << "Remarque: la longueur de la s\xe9quence est " << run.seq->getSize()
             << " sur le fichier " << run.args.seq << endl
             << " et " << run.zorvLength << " sur le fichier -zorv" << endl
             << endl;
    }
    // First title line: the locus, or the title of the results file.
    if (run.seqFlag) {
        setTitle(run.titre, sequenceName(run) + " Physical Map.");
    } else {
        run.seq->setSize(run.zorvLength);
        setTitle(run.titre, run.zorvTitle);
    }
    run.config[cfg::stop] = run.seq->getSize();
    return 0;
}

// The configuration file, then the results stream moved on to the record
// of the first base to draw.
int readConfiguration(Run& run)
{
    if (!run.args.conf)
        return 0;
    loadConfiguration(run);
    if (!run.conf.opened) {
        cerr << "Lecture du fichier de configuration " << run.args.conf << " impossible" << endl;
        return 1;
    }
    if (run.conf.tooLarge) {
        cerr << "Lecture du fichier de configuration " << run.args.conf << " impossible : plus de "
             << MaxConfigBytes << " octets" << endl;
        return 1;
    }
    std::istringstream in(run.conf.text);
    if (LireConfig(in, run.config, run.titleFlag, run.titre, nullptr, &run.extras) != 0 ||
        !kinds::checkColours(run.extras, cerr))
        return 1;
    if (run.conf.bad) {   // opened, but could not be read (a directory, say)
        cerr << "Lecture du fichier de configuration " << run.args.conf << " impossible" << endl;
        return 1;
    }
    if (run.zorvFlag) {
        if (LitDebutPetat(run.zorv, run.config[cfg::start], run.nStates) != 0)
            return 1;
        run.firstRecord = static_cast<long>(run.zorv.tellg());
    }
    return 0;
}

// The second title line, the vertical layout, lines and bases per line,
// the graduation and the checks.
int deriveLayout(Run& run)
{
    getTitre_c(run.type, run.second, run.order, run.nStates, run.algo, run.titre_c, run.config,
               run.seqFlag, run.zorvFlag);
    initYdessin(run.layout, run.nStates, run.config, run.seqFlag, run.zorvFlag);
    CalculLignes(run.config);
    if (VerifConfig(run.config, run.titleFlag, run.titre) != 0) {
        cerr << endl << " Erreur dans le fichier de configuration." << endl << endl;
        return 1;
    }
    run.lineHeight = HauteurLigne(run.layout, run.config);
    return 0;
}

// The range file with its head lines, when asked for with a results file.
int openRangeFile(Run& run)
{
    if (run.plageFlag && !run.zorvFlag) {
        cerr << endl
             << "Le fichier -plage " << run.args.plage
             << " est ignor\xe9 car il n'y a pas de fichier -zorv :" << endl
             << " on ne peut pas calculer des plages d'\xe9tat." << endl;
        run.plageFlag = 0;
    }
    if (!run.plageFlag) {
        run.plage.setstate(std::ios::failbit);
        return 0;
    }
    run.plageFile.reset(new ReplacingFile(run.args.plage));
    run.plage.open(run.plageFile->path(), std::ios::out | std::ios::trunc);
    if (!run.plage) {
        cerr << endl
             << "Ouverture du fichier de sortie des plages  " << run.args.plage << " impossible"
             << endl;
        return 1;
    }
    run.plage << run.zorvTitle << endl << run.titre_c << endl << endl;
    if (!run.plage) {
        cerr << endl
             << "\311criture du fichier de sortie des plages  " << run.args.plage << " impossible"
             << endl;
        return 1;
    }
    return 0;
}

// The whole map, built as shapes in the picture.
void drawMap(Run& run)
{
    int* config = run.config;
    // What cannot be drawn without its input.
    if (!run.zorvFlag) {
        config[cfg::dessinPr] = 0;
        config[cfg::dessinPl] = 0;
        config[cfg::printP] = 0;
    }
    if (!run.seqFlag) {
        for (int k : {cfg::printF, cfg::printCDS, cfg::printmRNA, cfg::printtRNA, cfg::printrRNA,
                      cfg::printR, cfg::dessinF, cfg::dessinCDS, cfg::dessinmRNA, cfg::dessintRNA,
                      cfg::dessinrRNA, cfg::dessinR})
            config[k] = 0;
    }

    // The title, for the vector outputs' own (the drawing may cut it up).
    run.drawing.title = run.titre;
    // The vector outputs name each feature drawn.
    bool described = false;
    for (OutputFormat f : run.outFormats)
        described = described || f == OutputFormat::Svg;
    if (described)
        run.seq->onFeatureDrawn = [&run](int number, const Feature& f) {
            run.drawnFeatures[number] = {f.kind, f.name, f.start, f.stop, f.strand};
        };
    run.seq->extras = &run.extras;
    run.seq->setAttributes(config[cfg::start], config[cfg::stop]);
    run.graph.reset(new SequenceGraph(config[cfg::mx], config[cfg::my], config[cfg::width],
                                      config[cfg::bpl], config[cfg::notitle], config[cfg::ut],
                                      config[cfg::grad], run.lineHeight, run.titre,
                                      &run.titre_c[0]));
    SequenceGraph* graph = run.graph.get();
    run.seq->Draw(run.image, graph, run.zorvFlag, run.seqFlag, config[cfg::printF],
                  config[cfg::printCDS], config[cfg::printmRNA], config[cfg::printtRNA],
                  config[cfg::printrRNA], config[cfg::printR], config[cfg::printP],
                  config[cfg::dessinF], config[cfg::dessinCDS], config[cfg::dessinmRNA],
                  config[cfg::dessintRNA], config[cfg::dessinrRNA], config[cfg::dessinR],
                  config[cfg::dessinPl], config[cfg::dessinPr], run.seuil, run.zorv, run.plage,
                  run.layout, run.firstRecord, run.nStates, run.nAutocompl);
}

// Says on standard output which file of which format is being made.
void announce(OutputFormat format, const std::string& name)
{
    cout << endl
         << "*** Cr\351ation de l'image r\xe9sultat au format " << outputFormatName(format)
         << ": fichier " << name << endl;
}

// The answers to the size question: standard input, unless it held the
// sequence (-seq -), which leaves no answer there (none, given empty).
std::istream& answersOf(Run& run, std::istringstream& none)
{
    return run.seqInput.isStandardInput() ? static_cast<std::istream&>(none) : std::cin;
}

// The range file closed and checked, then the image files (named names in
// the messages) and the range file renamed over the files they replace;
// 1, said, when one cannot be.
int commitOutputs(Run& run, const std::vector<std::unique_ptr<ReplacingFile>>& files,
                  const std::vector<std::string>& names)
{
    const auto plageFailed = [&run] {
        cerr << endl
             << "\311criture du fichier de sortie des plages  " << run.args.plage << " impossible"
             << endl;
        return 1;
    };
    if (run.plageFlag) {
        run.plage.close();
        if (run.plage.fail())   // the ranges did not all reach the file
            return plageFailed();
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (!files[i]->commit()) {
            cerr << endl << "\311criture du fichier image " << names[i] << " impossible" << endl;
            return 1;
        }
    if (run.plageFlag && !run.plageFile->commit())
        return plageFailed();
    return 0;
}

// Text of a URL with every byte but the unreserved ones written %XX.
std::string urlEncoded(const std::string& text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The link of -link for a feature: {accession}, {locus}, {name}, {kind},
// {start}, {stop} and {strand} replaced by the feature's, in UTF-8 and
// URL-encoded; anything else kept as it is.
std::string featureLink(const std::string& pattern, const Run& run, const Run::DrawnFeature& f)
{
    const std::pair<const char*, std::string> fields[] = {
        {"{accession}", run.seq->accession},
        {"{locus}", run.seq->locus},
        {"{name}", f.name},
        {"{kind}", f.kind},
        {"{start}", std::to_string(f.start)},
        {"{stop}", std::to_string(f.stop)},
        {"{strand}", f.strand < 0 ? "-" : "+"},
    };
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        bool replaced = false;
        for (const auto& field : fields) {
            const size_t n = std::strlen(field.first);
            if (pattern.compare(i, n, field.first) == 0) {
                out += urlEncoded(toUtf8(field.second));
                i += n;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += pattern[i++];
    }
    return out;
}

// What the vector outputs say of the parts of the map: each feature's
// kind, name, location and strand, and its link.
void describeItems(Run& run)
{
    const std::string link = run.args.link ? run.args.link : "";
    run.drawing.describe = [&run, link](const UnitTag& tag, ItemInfo& info) {
        if (tag.layer != Layer::Feature)
            return false;
        const auto found = run.drawnFeatures.find(tag.item);
        if (found == run.drawnFeatures.end())
            return false;
        const Run::DrawnFeature& f = found->second;
        info.title = f.kind;
        if (!f.name.empty())
            info.title += " " + f.name;
        info.title += " " + std::to_string(f.start) + ".." + std::to_string(f.stop) + " brin " +
                      (f.strand < 0 ? "-" : "+");
        info.link = link.empty() ? std::string() : featureLink(link, run, f);
        return true;
    };
}

// The picture in every file asked for (-gif, then each -o, from the one
// drawing), then the range file closed and checked; each written under a
// temporary name, and every file replaced once all are complete.
int writeEveryFormat(Run& run, GifWriter writeGif)
{
    std::vector<std::unique_ptr<ReplacingFile>> files;
    std::vector<IMAGE::OutputFile> outputs;
    if (run.args.gif && !writeGif) {
        announce(OutputFormat::Gif, run.args.gif);
        files.emplace_back(new ReplacingFile(run.args.gif));
        outputs.push_back({OutputFormat::Gif, files.back()->path(), run.args.gif});
    }
    for (size_t i = 0; i < run.outNames.size(); ++i) {
        announce(run.outFormats[i], run.outNames[i]);
        files.emplace_back(new ReplacingFile(run.outNames[i]));
        outputs.push_back({run.outFormats[i], files.back()->path(), run.outNames[i]});
    }
    describeItems(run);
    std::istringstream noAnswer;
    run.image->writeFiles(outputs, run.drawing, answersOf(run, noAnswer), cout);
    if (writeGif && run.args.gif) {
        announce(OutputFormat::Gif, run.args.gif);
        writeGif(*run.image, run.args.gif);
    }
    run.image->clearUnits();
    std::vector<std::string> names;
    for (const IMAGE::OutputFile& out : outputs)
        names.push_back(out.name);
    return commitOutputs(run, files, names);
}

// The picture's file, then the range file closed and checked. Each is
// written under a temporary name and replaces the file named only once
// both are complete: a run that fails leaves the earlier files as they
// were.
int writeOutputs(Run& run, GifWriter writeGif)
{
    if (!run.outNames.empty())
        return writeEveryFormat(run, writeGif);
    announce(OutputFormat::Gif, run.args.gif);
    std::vector<std::unique_ptr<ReplacingFile>> files;
    if (writeGif) {
        writeGif(*run.image, run.args.gif);
    } else {
        files.emplace_back(new ReplacingFile(run.args.gif));
        std::istringstream noAnswer;
        run.image->GifInto(files.back()->path().c_str(), run.args.gif, answersOf(run, noAnswer),
                           cout);
    }
    return commitOutputs(run, files, {run.args.gif});
}

// The steps of a run that read and check a record's map, in order.
int (*const RecordSteps[])(Run&) = {readSequence, readConfiguration, deriveLayout, openRangeFile};

// The end of a run (endRun) within one record of -record all: that record
// is not drawn, the next ones are.
struct RecordEnded {
    int status;
};

[[noreturn]] void endRecord(int status) { throw RecordEnded{status}; }

// One record of -record all, from its reading to its file: the status.
int drawRecord(Run& run, GifWriter writeGif)
{
    EndRunHookScope hook(endRecord);
    try {
        for (int (*step)(Run&) : RecordSteps) {
            if (int status = step(run))
                return status;
            if (run.recordsDone)
                return 0;
        }
        drawMap(run);
        return writeOutputs(run, writeGif);
    } catch (const RecordEnded& e) {
        return e.status != 0 ? e.status : 1;
    }
}

// -record all: every record of the GenBank file drawn into its own file,
// one after the other, each freed before the next. A record that cannot be
// drawn is said and the others are drawn; the status is then 1.
int drawEveryRecord(Run& run, GifWriter writeGif)
{
    if (run.args.gif)
        run.gifPattern = run.args.gif;
    long failed = 0;
    bool fileFailed = false;   // the file itself, between two records
    for (;;) {
        const long before = run.recordNumber;
        run.newMap();
        const int status = drawRecord(run, writeGif);
        if (run.recordsDone)
            break;
        if (status == 0)
            continue;
        if (run.recordNumber == before) {
            fileFailed = true;   // no record was found: as said
            break;
        }
        ++failed;
        cerr << "Enregistrement " << run.recordNumber;
        if (!run.recordName.empty())
            cerr << " (" << run.recordName << ")";
        cerr << " du fichier " << run.args.seq << " non dessin\xe9" << endl;
        if (run.seqInput.stream().bad())
            break;   // the file cannot be read further
    }
    if (failed > 0)
        cerr << endl
             << failed << (failed == 1 ? " enregistrement" : " enregistrements") << " sur "
             << run.recordNumber << " du fichier " << run.args.seq
             << (failed == 1 ? " n'a pas \xe9t\xe9 dessin\xe9" : " n'ont pas \xe9t\xe9 dessin\xe9s")
             << endl;
    if (failed > 0 || fileFailed)
        return 1;
    cout << endl << "*** Fin d'ex\351cution" << endl << endl;
    return 0;
}

// A standard descriptor that is closed gets /dev/null: otherwise the first
// file the run opens would take its number, and the listing would be
// written into it (1) or the answers to the size question read from it (0).
void openClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// The listing on standard output, checked once at the end after the last
// flush: a write error there (a full disk, /dev/full) is said on the error
// stream and fails the run. The streams are cleared for a run that follows
// in the same process.
int checkStandardOutput(int status)
{
    cout.flush();
    bool lost = !cout;
    lost = std::fflush(stdout) != 0 || lost;
    lost = std::ferror(stdout) != 0 || lost;
    if (!lost)
        return status;
    cout.clear();
    std::clearerr(stdout);
    cerr << endl << "Erreur d'\351criture sur la sortie standard : listage perdu" << endl;
    return 1;
}

int runMap(int argc, char** argv, GifWriter writeGif)
{
    Run run;
    readCommandLine(run, argc, argv);
    for (int (*step)(Run&) : {refuseOverwrittenInputs, readResultsHead, readNamesSetting})
        if (int status = step(run))
            return status;
    if (run.record.kind == RecordChoice::All)
        return drawEveryRecord(run, writeGif);
    for (int (*step)(Run&) : RecordSteps)
        if (int status = step(run))
            return status;
    drawMap(run);
    if (int status = writeOutputs(run, writeGif))
        return status;
    cout << endl << "*** Fin d'ex\351cution" << endl << endl;
    run.zorv.close();
    return 0;
}

}   // namespace

// The run; memory that runs out ends it with a message (the picture's file
// is written last, so no map is left half made).
int varnelRun(int argc, char** argv, GifWriter writeGif)
{
    openClosedStandardStreams();
    int status = 1;
    try {
        status = runMap(argc, argv, writeGif);
    } catch (const std::bad_alloc&) {
        cerr << endl << "M\xe9moire insuffisante : le dessin est abandonn\xe9" << endl;
        status = 1;
    }
    return checkStandardOutput(status);
}

#ifndef VARNEL_EMBEDDED
int main(int argc, char** argv) { return varnelRun(argc, argv); }
#endif
