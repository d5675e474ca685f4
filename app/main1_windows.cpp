// The commands that open the program's other windows: search, bands, the
// "When" list, the pickers of the search fields and the objects inspector.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "errorreport.h"
#include "forms.h"
#include "interference.h"
#include "latin1.h"
#include "main1.h"
#include "mygrid.h"
#include "routines2.h"

#include "ITUCodes1.h"
#include "bands1.h"
#include "enumerator1.h"
#include "search1.h"
#include "services1.h"
#include "when1.h"

namespace {
void showwindow(QWidget *w) {
    w->show();
    w->raise();
    w->activateWindow();
}
}  // namespace

// ---- search window ------------------------------------------------------------

void TMainFormTN::Search1Click() {
    if (searchform) showwindow(searchform);
}

void TMainFormTN::Remove1Click() {
    if (!searchform) return;
    searchform->setmode(Tsearchform::modeRemove);
    showwindow(searchform);
}

void TMainFormTN::Extract1Click() {
    if (!searchform) return;
    searchform->setmode(Tsearchform::modeExtract);
    showwindow(searchform);
}

void TMainFormTN::searchcell() {
    if (searchform && searchform->isVisible())
        searchform->Edit1->setText(toQString(Stringgrid1->grid().ReturnString()));
}

// ---- bands ----------------------------------------------------------------------

void TMainFormTN::Bandssetup1Click() {
    if (Bands) Bands->exec();
}

void TMainFormTN::ComboBox1Select(int index) {
    if (!Bands || index < 0) return;
    QueryInputs in = queryinputs();
    selectBand(in, Bands->table(), static_cast<std::size_t>(index));
    Edit5->setText(toQString(in.low));
    Edit6->setText(toQString(in.high));
}

// ---- "When" ---------------------------------------------------------------------

void TMainFormTN::BitBtn3Click() {
    const WhenResult r =
        whenanalysis(Stringgrid1->grid(), Stringgrid1->Row(), CheckBox3->isChecked(),
                     WhenTranslators{translators.revitu, translators.cls}, log);
    if (r.status == WhenResult::NothingSelected) return;
    if (when) when->clearlist();
    if (r.status == WhenResult::DatabaseNotFound) {
        showmessage(toQString(r.message));
        return;
    }
    if (!when) return;
    when->filllist(r.lines);
    showwindow(when);
}

// ---- pickers of the search fields ----------------------------------------------------

void TMainFormTN::Edit2DblClick() {
    // The code table editor on language.lst; its table hands the choice back
    // once the editor's table is in place.
    if (services) services->exec();
}

void TMainFormTN::Edit3DblClick() {
    // The ITU code picker; its list hands the chosen code back once it is in place.
    if (ITUCodes) ITUCodes->exec();
}

// ---- objects inspector --------------------------------------------------------------

void TMainFormTN::Objects1Click() {
    if (Enumerator) showwindow(Enumerator);
}
