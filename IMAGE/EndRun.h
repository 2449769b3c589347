// How the libraries end the run on an error it cannot hand back.
#ifndef IMAGE_ENDRUN_H
#define IMAGE_ENDRUN_H

// Ends the process with status, after flushing standard output. A program
// that embeds the readers (a test or fuzzing harness) may set endRunHook to
// a function that throws, to unwind instead of ending the process.
[[noreturn]] void endRun(int status);
extern void (*endRunHook)(int status);

// Sets endRunHook for the life of the object, and puts the previous hook
// back.
class EndRunHookScope {
public:
    explicit EndRunHookScope(void (*hook)(int)) : saved_(endRunHook) { endRunHook = hook; }
    ~EndRunHookScope() { endRunHook = saved_; }
    EndRunHookScope(const EndRunHookScope&) = delete;
    EndRunHookScope& operator=(const EndRunHookScope&) = delete;

private:
    void (*saved_)(int);
};

#endif
