#include "forms.h"

#include <QWidget>

#include "main1.h"

// The other windows, in the order they are created.
#include <QComboBox>

#include "ABOUT2.h"
#include "Citycoord1.h"
#include "ITUCodes1.h"
#include "bands1.h"
#include "colorstn1.h"
#include "conferma.h"
#include "dbsetup1.h"
#include "enumerator1.h"
#include "mygrid.h"
#include "pref.h"
#include "search1.h"
#include "services1.h"
#include "summary1.h"
#include "waitmess1.h"
#include "when1.h"

TWaitmess *Waitmess = nullptr;
Tsearchform *searchform = nullptr;
Twhen *when = nullptr;
Tprefer *prefer = nullptr;
TAboutBox *AboutBox = nullptr;
TITUCodes *ITUCodes = nullptr;
Tdbsetup *dbsetup = nullptr;
TBands *Bands = nullptr;
TCitycoordtable *Citycoordtable = nullptr;
Tsummary *summary = nullptr;
Tcolorstn *colorstn = nullptr;
TPromptyesnot *Promptyesnot = nullptr;
Tservices *services = nullptr;
TEnumerator *Enumerator = nullptr;

namespace {
std::vector<QWidget *> &created() {
    static std::vector<QWidget *> list;
    return list;
}

template <typename W, typename... A>
W *make(W *&global, A &&...args) {
    global = new W(std::forward<A>(args)...);
    created().push_back(global);
    return global;
}
}  // namespace

TMainFormTN *createforms(std::vector<std::string> args) {
    auto *main = new TMainFormTN(std::move(args));
    make(Waitmess);
    make(searchform);
    make(when);
    make(prefer, main->zoneOffset);
    make(AboutBox);
    make(ITUCodes);
    make(dbsetup);
    // A second ITU picker replaces the first in the global; the first stays
    // alive, unnamed, until the end.
    make(ITUCodes);
    make(Bands, main->ComboBox1);
    make(Citycoordtable);
    make(summary);
    make(colorstn);
    make(Promptyesnot);
    make(services);
    make(Enumerator);

    searchform->setgrid(main->Stringgrid1->grid());
    // The summary shows for a moment without taking the keyboard from the window.
    summary->setAttribute(Qt::WA_ShowWithoutActivating);
    summary->setsource([main] { return main->summaryinput(); });
    colorstn->setsource([main] { return FormColors{main->color, main->fontColor}; });
    // "TCP Setup" closed with "Done" gives the schedule address.
    prefer->onscheduleaddress(
        [main](const std::string &address) { main->scheduleAddress = address; });
    return main;
}

void destroyforms() {
    auto &list = created();
    while (!list.empty()) {
        delete list.back();
        list.pop_back();
    }
    Waitmess = nullptr;
    searchform = nullptr;
    when = nullptr;
    prefer = nullptr;
    AboutBox = nullptr;
    ITUCodes = nullptr;
    dbsetup = nullptr;
    Bands = nullptr;
    Citycoordtable = nullptr;
    summary = nullptr;
    colorstn = nullptr;
    Promptyesnot = nullptr;
    services = nullptr;
    Enumerator = nullptr;
    delete MainFormTN;
}
