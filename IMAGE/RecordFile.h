// Records kept out of memory until they are needed again (the units of a
// large picture until it is drawn, the features of a long sequence until
// its map is made): a sequence of records in an anonymous temporary file,
// written through a buffer and read back in order. If the file cannot be
// made or written, the records stay in memory instead (compact all the
// same); none is ever lost.
#ifndef IMAGE_RECORDFILE_H
#define IMAGE_RECORDFILE_H

#include <cstddef>
#include <cstdio>
#include <vector>

class RecordFile {
public:
    // bufferBytes: how much is gathered in memory before it is written out
    // (and read back at a time).
    explicit RecordFile(std::size_t bufferBytes = BufferBytes)
        : bufferBytes_(bufferBytes > 0 ? bufferBytes : 1)
    {
    }
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    long long records() const { return records_; }
    bool empty() const { return records_ == 0; }
    // True once the file could not be made or written: the records that
    // follow are kept in memory.
    bool inMemory() const { return failed_; }

    // Appends one record of n bytes.
    void putRecord(const unsigned char* data, std::size_t n);
    // Appends the records of other after this one's and empties other.
    // False when other's file could not be read back.
    bool take(RecordFile& other);

    // Reading, from the first record on. False on a read failure or past
    // the last byte.
    bool startReading();
    bool get(void* out, std::size_t n);

    static constexpr std::size_t BufferBytes = 1 << 20;

private:
    std::size_t bufferBytes_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    long long records_ = 0;
    std::size_t fileBytes_ = 0;           // bytes written to the file
    std::vector<unsigned char> buffer_;   // bytes after the file's

    // reading
    std::vector<unsigned char> readBuffer_;
    std::size_t fileLeft_ = 0;
    bool bufferRead_ = false;
    const unsigned char* src_ = nullptr;
    std::size_t pos_ = 0, end_ = 0;

    void put(const unsigned char* data, std::size_t n);
    void flush();
    bool refill();
};

#endif
