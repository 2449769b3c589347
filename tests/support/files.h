// The names of the files of a directory, for tests that look at what a run
// leaves behind (its outputs, and no temporary file beside them).
#ifndef TESTS_SUPPORT_FILES_H
#define TESTS_SUPPORT_FILES_H

#include <dirent.h>

#include <set>
#include <string>

namespace support {

// The names of the files of dir, sorted ("." and ".." left out).
inline std::set<std::string> filesOf(const std::string& dir)
{
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.insert(n);
        }
        closedir(d);
    }
    return names;
}

}   // namespace support

#endif
