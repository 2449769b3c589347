#include "varnel.h"

// ---- stub ---------------------------------------------------------------
int CalculNlig(int length, int bpl) { return bpl > 0 ? (length + bpl - 1) / bpl : 1; }
int CalculBpl(int, int) { return 10000; }
void initYdessin(int*, int, int*, int, int) {}
void getTitre_c(int, int, int, int, int, std::string& t, int*, int, int) { t.clear(); }
int VerifConfig(int*, int, const char*) { return 0; }
