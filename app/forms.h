// The program's windows. Each is created once, in a fixed order with the main
// window first, and kept for the whole run; the globals name them as the rest
// of the program refers to them. A window not created (in a test that builds
// only some of them) is null.
#pragma once

#include <string>
#include <vector>

class TMainFormTN;
class TWaitmess;
class Tsearchform;
class Twhen;
class Tprefer;
class TAboutBox;
class TITUCodes;
class Tdbsetup;
class TBands;
class TCitycoordtable;
class Tsummary;
class Tcolorstn;
class TPromptyesnot;
class Tservices;
class TEnumerator;

extern TWaitmess *Waitmess;
extern Tsearchform *searchform;
extern Twhen *when;
extern Tprefer *prefer;
extern TAboutBox *AboutBox;
extern TITUCodes *ITUCodes;
extern Tdbsetup *dbsetup;
extern TBands *Bands;
extern TCitycoordtable *Citycoordtable;
extern Tsummary *summary;
extern Tcolorstn *colorstn;
extern TPromptyesnot *Promptyesnot;
extern Tservices *services;
extern TEnumerator *Enumerator;

// Creates every window in the program's order, the main window (with its
// start-up) first, and connects the windows that read each other. args are the
// command-line arguments after the program name. Returns the main window.
TMainFormTN *createforms(std::vector<std::string> args);

// Deletes the windows createforms made, the main window last.
void destroyforms();
