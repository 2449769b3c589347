// A list that keeps its first items as objects and the rest as compact
// records in a RecordFile, so that its memory does not grow with its
// length: the units of a picture, the features of a sequence.
//
// Items go in complete and in order. While the budget allows, and as long
// as nothing has gone to the file yet, an item stays an object; after
// that every item is written to the file at once, through the codec, and
// read back, rebuilt, when the list is walked: a walk always sees every
// item, in the order they came. An item the codec cannot write (a class
// it does not know) stays an object, set aside; its record names its
// place among those set aside.
//
// The codec is an object with
//   bool encode(const T& item, std::vector<unsigned char>& record);
//   std::unique_ptr<T> decode(RecordFile& file);   // null: unreadable
// encode appends the record's bytes and returns false, having appended
// nothing, for an item it cannot write.
#ifndef IMAGE_SPILLLIST_H
#define IMAGE_SPILLLIST_H

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "RecordFile.h"

// How many items the lists that share it keep as objects, together.
struct SpillBudget {
    explicit SpillBudget(int limit) : limit(limit) {}
    int limit;
    int used = 0;
};

template <class T, class Codec>
class SpillList {
public:
    SpillList(SpillBudget& budget, Codec codec, std::size_t bufferBytes = RecordFile::BufferBytes)
        : budget_(budget), codec_(std::move(codec)), bufferBytes_(bufferBytes)
    {
    }
    ~SpillList() { budget_.used -= static_cast<int>(objects_.size()); }
    SpillList(const SpillList&) = delete;
    SpillList& operator=(const SpillList&) = delete;

    // Takes a complete item and returns it; an item written out stays
    // alive, for the caller that made it, until the next item comes in (or
    // the list is appended to another or cleared). Should it throw (no
    // memory left), item still holds what it was given.
    T* add(std::unique_ptr<T>&& item)
    {
        endWalk();
        if (!item)
            return nullptr;
        lastWritten_.reset();
        if (records() == 0 && budget_.used < budget_.limit) {
            if (objects_.size() == objects_.capacity())   // room first: the push cannot throw
                objects_.reserve(objects_.empty() ? 16 : 2 * objects_.size());
            objects_.push_back(std::move(item));
            ++budget_.used;
            return objects_.back().get();
        }
        T* added = item.get();
        writeOut(*added, item);
        return added;
    }

    long long size() const { return static_cast<long long>(objects_.size()) + records(); }
    bool empty() const { return size() == 0; }
    // Items held as records (set-aside ones included).
    long long records() const { return file_ ? file_->records() : 0; }
    long long objects() const { return static_cast<long long>(objects_.size()); }

    // Appends the items of other after this list's own and empties other.
    // False when other's records cannot be read back.
    bool append(SpillList& other)
    {
        endWalk();
        other.endWalk();
        other.lastWritten_.reset();
        if (records() == 0 && aside_.empty()) {
            // Other's objects follow ours as they are; its records become ours.
            for (auto& o : other.objects_) {
                objects_.push_back(std::move(o));
                --other.budget_.used;
                ++budget_.used;
            }
            other.objects_.clear();
            file_ = std::move(other.file_);
            aside_ = std::move(other.aside_);
            other.aside_.clear();
            return true;
        }
        // Our items go on in the file: other's objects are written after
        // them, then other's records.
        for (auto& o : other.objects_) {
            --other.budget_.used;
            writeOut(*o, o);
            lastWritten_.reset();
        }
        other.objects_.clear();
        if (other.records() == 0)
            return true;
        if (other.aside_.empty()) {
            // Plain records: the bytes as they are.
            const bool ok = file_->take(*other.file_);
            other.file_.reset();
            return ok;
        }
        // Records naming set-aside items: each written again, so that it
        // names its place here; a set-aside item comes over as it is.
        bool ok = other.file_->startReading();
        std::unique_ptr<T> slot;
        for (long long i = 0, n = other.records(); ok && i < n; ++i) {
            long long asideIndex = -1;
            T* item = other.readNext(slot, &asideIndex);
            if (!item) {
                ok = false;
            } else if (asideIndex >= 0) {
                std::unique_ptr<T> kept =
                    std::move(other.aside_[static_cast<std::size_t>(asideIndex)]);
                writeOut(*kept, kept);
            } else {
                writeOut(*item, slot);
            }
            lastWritten_.reset();
        }
        other.aside_.clear();
        other.file_.reset();
        return ok;
    }

    // Calls f(T&) on every item, in order. A rebuilt item lives for its
    // call only. False when the records cannot be read back (f has then
    // seen the items before). f must not add to the list.
    template <class F>
    bool forEach(F&& f)
    {
        endWalk();
        for (auto& o : objects_)
            f(*o);
        if (records() == 0)
            return true;
        if (!file_->startReading())
            return false;
        std::unique_ptr<T> slot;
        for (long long i = 0, n = records(); i < n; ++i) {
            T* item = readNext(slot);
            if (!item)
                return false;
            f(*item);
        }
        return true;
    }

    // Frees every item.
    void clear()
    {
        endWalk();
        budget_.used -= static_cast<int>(objects_.size());
        objects_.clear();
        aside_.clear();
        file_.reset();
        lastWritten_.reset();
    }

    // A walk one step at a time: first() then next() until null. Adding an
    // item ends the walk (next() then gives null until first() again) and
    // frees the rebuilt item the walk stood on.
    // failed() tells a null that came from records that cannot be read.
    T* first()
    {
        endWalk();
        walking_ = true;
        return step();
    }
    T* next() { return walking_ ? step() : nullptr; }
    bool failed() const { return failed_; }

private:
    SpillBudget& budget_;
    Codec codec_;
    std::size_t bufferBytes_;
    std::vector<std::unique_ptr<T>> objects_;
    std::unique_ptr<RecordFile> file_;
    std::vector<std::unique_ptr<T>> aside_;
    std::unique_ptr<T> lastWritten_;
    std::vector<unsigned char> record_;

    // The walk of first()/next().
    bool walking_ = false;
    bool failed_ = false;
    std::size_t objectAt_ = 0;
    long long recordsLeft_ = -1;   // -1: the records not begun
    std::unique_ptr<T> loaded_;

    enum : std::uint8_t { AsideRecord = 0, CodecRecord = 1 };

    // Writes item out; owner, when it holds the item, gives it up: to the
    // set-aside items, or to lastWritten_.
    void writeOut(T& item, std::unique_ptr<T>& owner)
    {
        if (!file_)
            file_.reset(new RecordFile(bufferBytes_));
        record_.assign(1, CodecRecord);
        if (codec_.encode(item, record_)) {
            file_->putRecord(record_.data(), record_.size());
            if (owner)
                lastWritten_ = std::move(owner);
            return;
        }
        const std::uint32_t index = static_cast<std::uint32_t>(aside_.size());
        unsigned char bytes[1 + sizeof index];
        bytes[0] = AsideRecord;
        for (std::size_t k = 0; k < sizeof index; ++k)
            bytes[1 + k] = static_cast<unsigned char>(index >> (8 * k));
        file_->putRecord(bytes, sizeof bytes);
        aside_.push_back(std::move(owner));
    }

    // The next record's item: rebuilt into slot, or one set aside (its
    // place among them in asideIndex, when asked).
    T* readNext(std::unique_ptr<T>& slot, long long* asideIndex = nullptr)
    {
        slot.reset();
        std::uint8_t type = 0;
        if (!file_->get(&type, 1))
            return nullptr;
        if (type == CodecRecord) {
            slot = codec_.decode(*file_);
            return slot.get();
        }
        if (type != AsideRecord)
            return nullptr;
        unsigned char bytes[4];
        if (!file_->get(bytes, sizeof bytes))
            return nullptr;
        std::uint32_t index = 0;
        for (std::size_t k = 0; k < sizeof bytes; ++k)
            index |= static_cast<std::uint32_t>(bytes[k]) << (8 * k);
        if (index >= aside_.size())
            return nullptr;
        if (asideIndex)
            *asideIndex = index;
        return aside_[index].get();
    }

    T* step()
    {
        if (objectAt_ < objects_.size())
            return objects_[objectAt_++].get();
        if (recordsLeft_ < 0) {
            recordsLeft_ = records();
            if (recordsLeft_ > 0 && !file_->startReading())
                return fail();
        }
        if (recordsLeft_ == 0) {
            endWalk();
            return nullptr;
        }
        --recordsLeft_;
        T* item = readNext(loaded_);
        return item ? item : fail();
    }

    T* fail()
    {
        endWalk();
        failed_ = true;
        return nullptr;
    }

    void endWalk()
    {
        walking_ = false;
        failed_ = false;
        objectAt_ = 0;
        recordsLeft_ = -1;
        loaded_.reset();
    }
};

#endif
