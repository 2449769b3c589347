// An output file replaced only by a complete new one.
//
// The new content is written under a temporary name in the target's own
// directory (".map.gif.Xy3k9Q" beside "map.gif"), then renamed over the
// target by commit(), once the writer has flushed and closed it without
// error: until then the earlier file stays as it was. A temporary file that
// is not committed is removed: by the destructor (an error returned or
// thrown on the way), at exit (a run ended with std::exit) and on the
// signals that end a process (a broken pipe, an interrupt, a file grown
// past its limit), which then go on to end it as they would have.
//
// The new file gets the permissions of the file it replaces, or those of a
// new file (0666 less the umask). A target that names a symbolic link
// replaces the file the link leads to. A target that cannot be replaced by
// renaming is written in place, as a plain open would: a device or a pipe
// (/dev/null, /dev/stdout), a directory (whose opening fails as it did), a
// file whose directory takes no new file, a name too long for a temporary
// name beside it.
#ifndef IMAGE_REPLACINGFILE_H
#define IMAGE_REPLACINGFILE_H

#include <string>

class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The file to write the new content into (open it to write, truncating):
    // the temporary file, or the target itself when written in place.
    const std::string& path() const { return path_; }
    // Whether the content goes to a temporary file (false: in place).
    bool replacing() const { return !temp_.empty(); }
    // The temporary file renamed over the target; false when it could not
    // be (the temporary file is then removed). Written in place: true.
    bool commit();
    // The temporary file removed now: the earlier file stays.
    void discard();

private:
    std::string path_;          // what the writer opens
    std::string temp_;          // the temporary file, empty once gone
    std::string destination_;   // the file it replaces
    int slot_ = -1;             // its place among the files removed at exit
};

#endif
