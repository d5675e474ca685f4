// ReceiverLinkDialog: the "Receiver link" window. The listener picks the radio
// from the rig models that the installed Hamlib knows (searchable as one
// types), gives its port and serial speed, tries it with "Test", and keeps it
// with "OK" (modal result 1); "Cancel" and the frame give 2. Everything that
// talks to the radio runs on the receiver link's worker: the window never waits.
#pragma once

#include <QDialog>
#include <vector>

#include "rig/receiverlink.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QTreeWidget;

namespace ondalis {

class ReceiverLinkDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ReceiverLinkDialog(ReceiverLink &link, QWidget *parent = nullptr);

    QLineEdit *modelSearchEdit;
    QTreeWidget *modelList;  // Manufacturer, Model, Number; the first row is "no link"
    QLineEdit *portEdit;
    QComboBox *speedBox;  // "Model default" or a speed in baud
    QPushButton *testButton;
    QLabel *testResultLabel;
    QPushButton *okButton;
    QPushButton *cancelButton;

    // Shows these settings; the poll interval and follow are kept as they are.
    void setSettings(const ReceiverSettings &settings);
    // The settings as the window holds them.
    ReceiverSettings settings() const;
    // The radio as chosen: model, port, speed.
    RigPort chosenRig() const;
    // The model list is filled (it comes from the link's worker).
    bool modelsLoaded() const { return modelsLoaded_; }

    // Shows only the models whose manufacturer, name or number holds each word
    // of text (case ignored).
    void filterModels(const QString &text);
    // Opens the chosen radio on the worker and shows the frequency read or why
    // it failed.
    void testClick();
    void okClick();
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void showModels(const std::vector<RigModelInfo> &models);
    void showTestResult(const RigReply &reply);
    void selectModel(int model);

    ReceiverLink &link_;
    ReceiverSettings settings_;
    bool modelsRequested_ = false;
    bool modelsLoaded_ = false;
    int testsRunning_ = 0;
};

}  // namespace ondalis
