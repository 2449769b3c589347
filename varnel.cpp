// varnel: draws the physical map of an annotated DNA sequence as a GIF.
#include "varnel.h"

int main(int, char**) { return 0; }
