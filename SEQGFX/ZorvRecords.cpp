#include "ZorvRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace zorv {

namespace {

inline bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The C library's conversion, used only for values out of range of the
// type, where std::from_chars gives no value: an overflow is refused like
// `>>` refuses it, an underflow gives the (possibly zero) small value.
bool slowConvert(const std::string& text, double& value)
{
    char* stop = nullptr;
    double v = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || std::isinf(v))
        return false;
    value = v;
    return true;
}

bool slowConvert(const std::string& text, float& value)
{
    char* stop = nullptr;
    float v = std::strtof(text.c_str(), &stop);
    if (stop != text.c_str() + text.size() || std::isinf(v))
        return false;
    value = v;
    return true;
}

}   // namespace

RecordReader::RecordReader(std::istream& in, std::size_t blockSize)
    : in_(in), blockSize_(blockSize == 0 ? 1 : blockSize)
{
    if (!in_.good()) {
        // `>>` takes nothing from a stream that is not good: no value.
        exhausted_ = true;
        released_ = true;
        return;
    }
    base_ = static_cast<long long>(in_.tellg());
    if (base_ < 0) {
        // No position to come back to: never take more than one byte ahead.
        base_ = -1;
        blockSize_ = 1;
    }
    buf_.resize(blockSize_);
}

RecordReader::~RecordReader() { release(); }

void RecordReader::release()
{
    if (released_)
        return;
    released_ = true;
    if (end_ > pos_) {
        if (base_ >= 0) {
            in_.clear();
            in_.seekg(
                static_cast<std::streamoff>(base_ + bufOffset_ + static_cast<long long>(pos_)));
        } else {
            std::streambuf* sb = in_.rdbuf();
            for (std::size_t i = end_; i > pos_; --i)
                if (sb->sputbackc(buf_[i - 1]) == std::char_traits<char>::eof())
                    break;
        }
    }
    if (sawEnd_)
        in_.setstate(endFail_ ? (std::ios::eofbit | std::ios::failbit) : std::ios::eofbit);
    else if (failed_)
        in_.setstate(std::ios::failbit);
}

// Brings more bytes in, keeping those of the value being scanned (from
// tokStart_ on). False at the end of the data.
bool RecordReader::more()
{
    if (exhausted_)
        return false;
    if (tokStart_ > 0) {
        std::size_t kept = end_ - tokStart_;
        if (kept > 0)
            std::memmove(buf_.data(), buf_.data() + tokStart_, kept);
        bufOffset_ += static_cast<long long>(tokStart_);
        pos_ -= tokStart_;
        end_ = kept;
        tokStart_ = 0;
    }
    if (end_ == buf_.size())
        buf_.resize(std::max<std::size_t>(buf_.size() * 2, 16));   // a very long value
    std::size_t want = std::min(buf_.size() - end_, blockSize_);
    std::streamsize got = 0;
    try {
        got = in_.rdbuf()->sgetn(buf_.data() + end_, static_cast<std::streamsize>(want));
    } catch (...) {
        // A read error of the file: no more data.
        got = 0;
        in_.setstate(std::ios::badbit);
    }
    if (got <= 0) {
        exhausted_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    return true;
}

bool RecordReader::charAt(std::size_t offset, char& c)
{
    while (tokStart_ + offset >= end_)
        if (!more())
            return false;
    c = buf_[tokStart_ + offset];
    return true;
}

// Skips the blanks and takes the characters of one value as `>>` would.
// Ok means a whole number lies at tokStart_ (not yet converted).
ValueStatus RecordReader::scan(Token& t)
{
    if (sawEnd_)
        return ValueStatus::End;
    if (failed_)
        return ValueStatus::NotANumber;
    if (released_) {   // a stream that was not good at the start
        sawEnd_ = true;
        return ValueStatus::End;
    }
    for (;;) {
        while (pos_ < end_ && isBlank(buf_[pos_]))
            ++pos_;
        if (pos_ < end_)
            break;
        tokStart_ = pos_;
        if (!more()) {
            sawEnd_ = true;
            endFail_ = true;
            return ValueStatus::End;
        }
    }
    tokStart_ = pos_;

    std::size_t off = 0;
    bool atEnd = false;
    char c = buf_[tokStart_];
    auto next = [&]() {
        ++off;
        if (!charAt(off, c))
            atEnd = true;
    };

    t.numberStart = 0;
    t.exponent = false;
    t.digits = 0;
    bool mantissa = false, point = false, expDigit = false;
    if (c == '+' || c == '-') {
        if (c == '+')
            t.numberStart = 1;   // from_chars takes no plus sign
        next();
    }
    while (!atEnd && c == '0') {   // leading zeros
        mantissa = true;
        next();
    }
    while (!atEnd) {
        if (isDigit(c)) {
            mantissa = true;
            if (t.exponent)
                expDigit = true;
            else
                ++t.digits;
        } else if (c == '.' && !point && !t.exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && !t.exponent && mantissa) {
            t.exponent = true;
            next();
            if (atEnd)
                break;
            if (c != '+' && c != '-')
                continue;   // look at this character again
        } else {
            break;
        }
        next();
    }
    t.length = off;
    t.valid = mantissa && (!t.exponent || expDigit);
    pos_ = tokStart_ + off;
    if (atEnd) {
        sawEnd_ = true;
        endFail_ = !t.valid;
        return ValueStatus::End;
    }
    if (!t.valid) {
        failed_ = true;
        return ValueStatus::NotANumber;
    }
    return ValueStatus::Ok;
}

template <typename T>
ValueStatus RecordReader::convertText(const char* first, const char* last, T& value, bool fail)
{
    std::from_chars_result r = std::from_chars(first, last, value);
    if (r.ec == std::errc() && r.ptr == last)
        return ValueStatus::Ok;
    if (r.ec == std::errc::result_out_of_range && slowConvert(std::string(first, last), value))
        return ValueStatus::Ok;
    if (fail)
        failed_ = true;
    return ValueStatus::NotANumber;
}

template ValueStatus RecordReader::convertText(const char*, const char*, double&, bool);
template ValueStatus RecordReader::convertText(const char*, const char*, float&, bool);

template <typename T>
ValueStatus RecordReader::convert(const Token& t, T& value)
{
    const char* first = buf_.data() + tokStart_ + t.numberStart;
    const char* last = buf_.data() + tokStart_ + t.length;
    return convertText(first, last, value, true);
}

ValueStatus RecordReader::readSlow(double& value)
{
    Token t{};
    ValueStatus s = scan(t);
    if (s == ValueStatus::Ok)
        return convert(t, value);
    if (s == ValueStatus::End && t.valid && !endFail_) {
        double v = 0;   // judged for the stream state only
        if (convert(t, v) != ValueStatus::Ok)
            endFail_ = true;
        failed_ = false;
    }
    return s;
}

ValueStatus RecordReader::readSlow(float& value)
{
    Token t{};
    ValueStatus s = scan(t);
    if (s == ValueStatus::Ok)
        return convert(t, value);
    if (s == ValueStatus::End && t.valid && !endFail_) {
        float v = 0;
        if (convert(t, v) != ValueStatus::Ok)
            endFail_ = true;
        failed_ = false;
    }
    return s;
}

ValueStatus RecordReader::skipSlow()
{
    Token t{};
    ValueStatus s = scan(t);
    if (s != ValueStatus::Ok)
        return s;
    // Without an exponent and with at most 300 digits a value is below
    // 1e300: it cannot overflow a double, so no conversion is needed.
    if (!t.exponent && t.digits <= 300)
        return ValueStatus::Ok;
    double v = 0;
    return convert(t, v);
}

ValueStatus RecordReader::readBothSlow(double& value, float& single, bool& floatOk)
{
    floatOk = true;
    ValueStatus s = readSlow(value);
    if (s != ValueStatus::Ok)
        return s;
    // The text just taken is still in the buffer, from tokStart_ to pos_.
    if (!floatFromDouble(value, single)) {
        const char* first = buf_.data() + tokStart_;
        if (*first == '+')
            ++first;
        floatOk = convertText(first, buf_.data() + pos_, single, false) == ValueStatus::Ok;
    }
    return ValueStatus::Ok;
}

}   // namespace zorv
