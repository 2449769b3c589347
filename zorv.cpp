#include "varnel.h"

// ---- stub ---------------------------------------------------------------
int LireDebZorv(std::istream&, char*, int&) { return 1; }
int LitDebut(std::istream&, int&, int&, int&, int&, int&, char&, int&, int&) { return 1; }
int LitDebutPetat(std::istream&, int, int) { return 0; }
