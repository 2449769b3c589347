// Helpers shared by the tests: running the program as a user would, with
// its exact output bytes and exit status, and scratch files.
#ifndef TESTS_CLI_H
#define TESTS_CLI_H

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

struct RunResult {
    int status = -1;   // exit status, or 128 + signal
    std::string out;
    std::string err;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// A fresh directory for one test, removed with the object.
class ScratchDir {
public:
    ScratchDir()
    {
        char tmpl[] = "/tmp/varnel-test-XXXXXX";
        const char* d = mkdtemp(tmpl);
        path_ = d ? d : "/tmp";
    }
    ~ScratchDir()
    {
        std::string cmd = "rm -rf '" + path_ + "'";
        if (std::system(cmd.c_str()) != 0) {
        }
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes content into name and returns its path.
    std::string put(const std::string& name, const std::string& content) const
    {
        writeFile(file(name), content);
        return file(name);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs a program with args, feeding input on standard input.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& input = "", const std::string& cwd = "")
{
    char outName[] = "/tmp/varnel-out-XXXXXX";
    char errName[] = "/tmp/varnel-err-XXXXXX";
    char inName[] = "/tmp/varnel-in-XXXXXX";
    int outFd = mkstemp(outName), errFd = mkstemp(errName), inFd = mkstemp(inName);
    if (write(inFd, input.data(), input.size()) < 0) {
    }
    lseek(inFd, 0, SEEK_SET);
    RunResult r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(inFd, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    close(outFd);
    close(errFd);
    close(inFd);
    r.out = readFile(outName);
    r.err = readFile(errName);
    unlink(outName);
    unlink(errName);
    unlink(inName);
    return r;
}

// The program the runs are made with: the one of this build, or the one
// named by VARNEL_UNDER_TEST (the tests of a sanitizer build then check
// another build's program, as a user runs it).
inline std::string varnelBin()
{
    const char* other = std::getenv("VARNEL_UNDER_TEST");
    return other && *other ? std::string(other) : std::string(VARNEL_BIN);
}

inline RunResult runVarnel(const std::vector<std::string>& args, const std::string& input = "")
{
    return runProgram(varnelBin(), args, input);
}

inline std::string dataFile(const std::string& name)
{
    return std::string(TEST_DATA_DIR) + "/" + name;
}

#endif
