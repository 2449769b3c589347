/*
 * Appends records into a memory buffer and reads them back in order: the file's bytes first, then
 * what remains in the buffer. The buffer is flushed to a tmpfile, made on the first flush and
 * unbuffered, whenever it would outgrow bufferBytes_. Writing appends at the file's end and does
 * not update the reading state, so startReading must come before get, and again after any write.
 */
#include "RecordFile.h"

#include <algorithm>
#include <cstring>

RecordFile::~RecordFile()
{
    if (file_)
        std::fclose(file_);
}

void RecordFile::putRecord(const unsigned char* data, std::size_t n)
{
    put(data, n);
    ++records_;
}

void RecordFile::put(const unsigned char* data, std::size_t n)
{
    // Once a write has failed, no flush is tried again: every later byte stays in buffer_.
    if (!failed_) {
        if (buffer_.capacity() == 0)
            buffer_.reserve(bufferBytes_);
        // Written out before the buffer would have to grow.
        if (buffer_.size() + n > bufferBytes_ && !buffer_.empty())
            flush();
    }
    buffer_.insert(buffer_.end(), data, data + n);
}

void RecordFile::flush()
{
    if (!file_) {
        file_ = std::tmpfile();
        if (!file_) {
            failed_ = true;
            return;
        }
        // The buffer here is the only one: what fwrite reports written is
        // in the file.
        std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    // A reading may have left the position anywhere: records go at the end.
    if (std::fseek(file_, 0, SEEK_END) != 0) {
        failed_ = true;
        return;
    }
    // Only the written bytes leave the buffer, so buffer_ always holds exactly the bytes that come
    // after the file's fileBytes_.
    const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    fileBytes_ += written;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(written));
    if (!buffer_.empty())
        failed_ = true;   // a full disk, say: keep the rest here
}

bool RecordFile::take(RecordFile& other)
{
    // Other's file bytes come first, copied in chunks through put so that this buffer's own
    // flushing applies; other's buffer follows, keeping the record order.
    if (other.file_ && other.fileBytes_ > 0) {
        if (std::fseek(other.file_, 0, SEEK_SET) != 0)
            return false;
        // With 3 MiB in other's file and 1 MiB buffers, this takes three reads of 1 MiB each.
        std::vector<unsigned char> chunk(std::min(other.fileBytes_, bufferBytes_));
        std::size_t left = other.fileBytes_;
        while (left > 0) {
            const std::size_t want = std::min(left, chunk.size());
            if (std::fread(chunk.data(), 1, want, other.file_) != want)
                return false;
            put(chunk.data(), want);
            left -= want;
        }
    }
    if (!other.buffer_.empty())
        put(other.buffer_.data(), other.buffer_.size());
    records_ += other.records_;
    // Other ends empty and without a file, ready to be filled again.
    if (other.file_)
        std::fclose(other.file_);
    other.file_ = nullptr;
    other.fileBytes_ = 0;
    other.records_ = 0;
    other.buffer_.clear();
    other.buffer_.shrink_to_fit();
    return true;
}

bool RecordFile::startReading()
{
    fileLeft_ = fileBytes_;
    bufferRead_ = false;
    src_ = nullptr;
    pos_ = end_ = 0;
    if (file_ && std::fseek(file_, 0, SEEK_SET) != 0)
        return false;
    return true;
}

bool RecordFile::refill()
{
    // The file's bytes are served first; bufferRead_ keeps the write buffer from being served
    // twice.
    if (fileLeft_ > 0) {
        if (readBuffer_.empty())
            readBuffer_.resize(std::min(fileBytes_, bufferBytes_));
        const std::size_t want = std::min(fileLeft_, readBuffer_.size());
        const std::size_t got = std::fread(readBuffer_.data(), 1, want, file_);
        if (got == 0)
            return false;
        fileLeft_ -= got;
        src_ = readBuffer_.data();
        pos_ = 0;
        end_ = got;
        return true;
    }
    if (!bufferRead_ && !buffer_.empty()) {
        bufferRead_ = true;
        src_ = buffer_.data();
        pos_ = 0;
        end_ = buffer_.size();
        return true;
    }
    return false;
}

bool RecordFile::get(void* out, std::size_t n)
{
    unsigned char* d = static_cast<unsigned char*>(out);
    while (n > 0) {
        if (pos_ == end_ && !refill())
            return false;
        // With 10 bytes asked and 4 left in the current chunk, 4 are copied here and refill
        // supplies the other 6.
        const std::size_t k = std::min(n, end_ - pos_);
        std::memcpy(d, src_ + pos_, k);
        d += k;
        pos_ += k;
        n -= k;
    }
    return true;
}
