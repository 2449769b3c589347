// The records of a GenBank file that holds several: moving from LOCUS line
// to LOCUS line (RecordScan), counting them, choosing one by number or by
// name, the head of each, and reading the records one after the other as
// -record all does. The file goes through the input layer (gzip,
// byte-order mark, CR-only line ends) in blocks of a size taken from the
// input's length.
//
// The first byte chooses the way: 0 count, 1 by number, 2 by name, 3 every
// record in turn. With 1, the second byte is the number (1 to 16); with 2,
// the name runs from the second byte to the first line end. The file
// follows.
//
// The ways are checked against each other: a number beyond the records
// finds none and counts them all, as countRecords does; a record found by
// name is named so.
#include <memory>
#include <string>

#include "SequenceGB.h"
#include "SequenceGFX.h"
#include "TextInput.h"
#include "harness.h"

namespace {

const std::size_t Blocks[] = {1, 3, 64, 4093, TextInput::DefaultBlockSize};
const int MaxRecords = 64;   // records read in turn at most

// The file, open through the input layer in blocks of a size taken from
// its length.
struct File {
    explicit File(const std::string& bytes)
        : input(Blocks[bytes.size() % (sizeof Blocks / sizeof Blocks[0])])
    {
        input.openBytes(bytes);
    }
    std::istream& in() { return input.stream(); }
    TextInput input;
};

// One reader and the sequence of the record it reads, fresh for each
// record as the run makes them.
struct Reader {
    Reader() { fresh(); }
    void fresh()
    {
        seq.reset(new SequenceGFX());
        seq->setMemoryFeatures(4);
        gb.setSequence(seq.get());
    }
    std::unique_ptr<SequenceGFX> seq;
    SequenceGB gb;
};

long countAll(const std::string& bytes)
{
    File file(bytes);
    Reader reader;
    return reader.gb.countRecords(file.in());
}

// The record the input stands at, then the ones that follow while each is
// read to its end; a record that cannot be read must say why.
void readOnwards(Reader& reader, std::istream& in, fuzz::Quiet& quiet)
{
    bool whole = false;   // the first record is reached already
    for (int k = 0; k < MaxRecords; ++k) {
        if (k > 0) {
            reader.fresh();
            if (!reader.gb.nextRecord(in, whole))
                return;
        }
        const SequenceGB::RecordHead head = reader.gb.recordHead(in);
        if (head.isNamed(std::string()))
            std::abort();   // no record is named by nothing
        if (reader.gb.readSequence(in) != 0) {
            if (!quiet.explains())
                std::abort();
            return;
        }
        whole = true;
    }
}

void explore(const uint8_t* data, size_t size, fuzz::Quiet& quiet)
{
    const int way = data[0] & 3;
    std::string rest = fuzz::text(data + 1, size - 1);
    if (way == 0) {
        File file(rest);
        Reader reader;
        const long count = reader.gb.countRecords(file.in());
        if (count < 0 || !file.in().eof())
            std::abort();   // counted to the end of the input
        file.input.readRest();
        return;
    }
    if (way == 1) {
        if (rest.empty())
            return;
        const long number = 1 + static_cast<unsigned char>(rest[0]) % 16;
        rest.erase(0, 1);
        File file(rest);
        Reader reader;
        long count = 0;
        if (!reader.gb.seekRecord(file.in(), number, count)) {
            if (count >= number || count != countAll(rest))
                std::abort();   // every record counted once
            return;
        }
        if (count != number)
            std::abort();
        readOnwards(reader, file.in(), quiet);
        return;
    }
    if (way == 2) {
        const std::size_t end = rest.find('\n');
        const std::string key = rest.substr(0, end == std::string::npos ? rest.size() : end);
        rest.erase(0, end == std::string::npos ? rest.size() : end + 1);
        File file(rest);
        Reader reader;
        long count = 0;
        if (!reader.gb.seekRecord(file.in(), key, count)) {
            if (count != countAll(rest))
                std::abort();
            return;
        }
        if (count < 1 || !reader.gb.recordHead(file.in()).isNamed(key))
            std::abort();   // the record found bears the name
        readOnwards(reader, file.in(), quiet);
        return;
    }
    File file(rest);
    Reader reader;
    if (reader.gb.nextRecord(file.in(), true))
        readOnwards(reader, file.in(), quiet);
}

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::Quiet quiet;
    try {
        explore(data, size, quiet);
    } catch (const fuzz::RunEnded& e) {
        if (e.status != 1 || !quiet.explains())
            std::abort();   // a fatal end says why
    } catch (const CompressedDataError&) {
        // damaged data: said by the reader's caller, nothing to check here
    }
    return 0;
}
