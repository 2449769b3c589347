// The whole run of the program as a function, so that a harness can drive
// it in-process: main() is varnelRun(argc, argv).
#ifndef VARNELRUN_H
#define VARNELRUN_H

class IMAGE;

// Writes the finished image to the named file; by default IMAGE::Gif.
using GifWriter = void (*)(IMAGE& image, const char* fileName);

// One run: reads the command line and the files, draws the map and writes
// it through writeGif (IMAGE::Gif when null). Returns the exit status, or
// ends the process through endRun (see EndRun.h) where the run has always
// ended at once (usage errors, fatal reading errors).
int varnelRun(int argc, char** argv, GifWriter writeGif = nullptr);

#endif
