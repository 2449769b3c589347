// Helpers shared by the tests: what a call writes on the standard streams,
// caught in strings while an object lives.
#ifndef TESTS_CAPTURE_H
#define TESTS_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

// Sends one stream into a string for the life of the object.
class StreamCapture {
public:
    explicit StreamCapture(std::ostream& s) : stream_(s), old_(s.rdbuf(buffer_.rdbuf())) {}
    ~StreamCapture() { stream_.rdbuf(old_); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;
    std::string str() const { return buffer_.str(); }

private:
    std::ostream& stream_;
    std::ostringstream buffer_;
    std::streambuf* old_;
};

// std::cout alone.
class CoutCapture : public StreamCapture {
public:
    CoutCapture() : StreamCapture(std::cout) {}
};

// std::cerr alone.
class CerrCapture : public StreamCapture {
public:
    CerrCapture() : StreamCapture(std::cerr) {}
};

// Standard output and the error stream together.
class OutErrCapture {
public:
    std::string out() const { return out_.str(); }
    std::string err() const { return err_.str(); }

private:
    StreamCapture out_{std::cout};
    StreamCapture err_{std::cerr};
};

#endif
