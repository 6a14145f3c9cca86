#pragma once

#include "model/controller_model.h"
#include "params/param_def.h"
#include "protocol/cycle_view.h"
#include "protocol/qt_cycle_timer.h"
#include "serial/port_control.h"
#include "ui/field_widgets.h"
#include "ui/language.h"
#include "ui/live_fields.h"
#include "ui/message_box.h"
#include "ui/parameter_entry.h"
#include "ui/refusal_notes.h"
#include "ui/status_line.h"

#include <QFont>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class ChangeGuardDialog;
class ControllerHistory;
class ControllerPicture;
class DemoController;
class LinkMonitorEntry;
class MnuCommunication;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabBar;
class SerialPort;

// The reply time-out of the cycle and the pace of the search and of the wait for a port. Tests
// give timers on virtual time; without them the window runs its own on Qt's.
struct WindowTimers {
    CycleTimer* reply = nullptr;
    CycleTimer* port = nullptr;
};

// frmConfigurator: the tool's one working window. It owns the controller model, the line and
// the timers, shows the model in its fields and boxes, hands the user's entries to the change
// model, and answers the cycle, the port control, the feature set and entry through their
// interfaces.
class frmConfigurator final : public QMainWindow, public CycleView, public EntryView {
    Q_OBJECT
public:
    // serial: the machine's serial ports; the window owns neither it nor timers given.
    explicit frmConfigurator(SerialPort& serial, WindowTimers timers = {},
                             QWidget* parent = nullptr);
    ~frmConfigurator() override;

    // CycleView
    void SetStatus(const QString& caption) override;
    void ShowProgress(bool visible) override;
    void StepProgress() override;
    void SetDeviceCaptionsVisible(bool visible) override;
    void SetDeviceBoxesVisible(bool visible) override;
    void ResetFields() override;
    bool DiagnosticShown(Diagnostic box) const override;
    void ShowDiagnostic(Diagnostic box, const QString& text) override;

    // EntryView
    QString BoxText(int index) const override;
    void SetBoxText(int index, const QString& text) override;
    QString CaptionText(int index) const override;
    void Nachricht(const QString& text) override;
    void Beep() override;
    void ReportKeyError(const QString& title, const QString& text) override;

    // The key error report; tests answer it without a modal box.
    void SetKeyErrorReporter(std::function<void(const QString&, const QString&)> reporter);
    // Where "other port..." asks for a device path; tests answer it without a dialog.
    void SetDevicePathPrompt(std::function<QString()> prompt);
    // Where save and load ask for a file name (empty: cancelled); tests answer without a dialog.
    enum class FileDialogKind { Save, Load };
    void SetFileNamePrompt(std::function<QString(FileDialogKind)> prompt);

    // Controls, for tests and screenshots.
    const FieldWidgets& Fields() const { return w_; }
    QLabel* Label1() const { return label1_; }
    QProgressBar* PrbConnect() const { return prbConnect_; }
    ControllerPicture* PicAR() const { return picAR_; }
    QTabBar* TabStrip() const { return tabBar_; }
    QGroupBox* Frame(const char* name) const;
    QAction* Action(const char* name) const;
    QMenu* CommunicationMenu() const;
    QMenu* FileMenu() const { return mnuFile_; }
    frmMessagebox* MessageDialog() const { return messages_.Dialog(); }
    ControllerModel& Model() { return model_; }
    const ControllerModel& Model() const { return model_; }
    PortControl& Ports() { return *ports_; }
    const PortControl& Ports() const { return *ports_; }
    ControllerHistory& History() { return *history_; }
    LinkMonitorEntry& MonitorEntry() { return *monitorEntry_; }
    // The built-in demo controller, made when it is first needed.
    DemoController& Demo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Texts of another length in another language: the pages are laid out again.
    void changeEvent(QEvent* event) override;

private:
    void BuildTopArea();
    void BuildPages();
    void BuildFieldControls();
    void BuildCheckBoxes();
    void BuildMenus();
    void InitFields();
    void InitCheckBoxes();
    void SizeMainWindow();
    void PlaceField(int index, int column, double row, int tabOrder);
    void OnPicturePressed(Qt::MouseButton button);
    // Load, save and compare are offered exactly while every row has been read since the
    // controller last fell silent, in the menu and by their shortcuts.
    void UpdateFileActions();
    void ShowDroppedChanges(const ControllerIdentity& earlier, const ControllerIdentity& now,
                            const QList<int>& rows);
    void OpenOtherPort();
    void OpenDemo();
    void Terminate();
    void SaveParameters();
    void LoadParameters();
    int BoxIndex(const QObject* object) const;
    struct Placement {
        int index;
        QGroupBox* frmConfigurator::*frame;
        double row;
        int tabOrder;
    };
    static const std::array<Placement, 22>& Placements();
    QGroupBox* FrameOf(int index) const;
    QLineEdit* DiagnosticTarget(Diagnostic box) const;
    bool HandleBoxEvent(int index, QEvent* event);
    // The page shown, 0..3, laid out again.
    void ShowTab(int page);
    // As for a load, the box being edited is checked (and, while connected, marked) before a
    // comparison opens. False when a refused value left its message on the disabled window:
    // that comes first, and nothing opens.
    bool FinishEntry();
    // What a field's box shows now, typing included.
    QString FieldText(int index) const;
    // The check boxes as they are ticked on the window.
    CheckBoxBits CheckBoxes(Bitmap bitmap) const;
    // The model's texts, colours, boxes and features, shown in the widgets.
    void ShowField(int index);
    void ShowBoxes(Bitmap bitmap);
    // The window as a view of what may be edited: fields, boxes, captions and units as the
    // model's feature set has them.
    void ShowFeatures();
    void SetCaption(int index, const QString& caption);
    void SetUnitCaption(int index, const QString& caption);
    void ShowSerialNumber(bool serviceView);
    void SetFieldVisible(int index, bool visible);
    void SetVersionBoxButtonFace();
    // A change that waits is shown red over any field style.
    void RepaintWaitingChanges();
    // A refused move: the focus goes back to box, after the message when one is shown.
    void ReturnFocusAfterRefusal(QLineEdit* box);

    ControllerModel model_;
    const ParamTable& params_ = model_.Rows();
    QtCycleTimer ownReplyTimer_;
    QtCycleTimer ownPortTimer_;
    CycleTimer& timeOut_;
    CycleTimer& portTimer_;
    MessageShower messages_{this};
    ParameterEntry entry_{model_, *this};
    // Declared before ports_: the port control lets go of the demo's line as it ends.
    std::unique_ptr<DemoController> demo_;
    std::unique_ptr<PortControl> ports_;
    ChangeGuardDialog* guard_ = nullptr;  // asks before quitting or "close port" loses changes
    // Declared after ports_: the history and the link monitor listen on the port control's
    // events, so they go before it.
    std::unique_ptr<ControllerHistory> history_;
    std::unique_ptr<LinkMonitorEntry> monitorEntry_;
    std::function<void(const QString&, const QString&)> keyErrorReporter_;
    std::function<QString()> devicePathPrompt_;
    std::function<QString(FileDialogKind)> fileNamePrompt_;

    FieldWidgets w_;
    LiveFields live_{[this](int index) { return w_.Box(index); }};
    RefusalNotes refusals_{params_, w_};
    QWidget* client_ = nullptr;
    StatusLine* label1_ = nullptr;
    QProgressBar* prbConnect_ = nullptr;
    ControllerPicture* picAR_ = nullptr;
    // The tab strip: the tabs above a panel whose inside is the display area of the pages.
    QTabBar* tabBar_ = nullptr;
    QFrame* tabPanel_ = nullptr;
    std::array<QFrame*, 4> tabRahmen_{};
    QGroupBox* frameSensor_ = nullptr;
    QGroupBox* frameIgnition_ = nullptr;
    QGroupBox* frameLibo_ = nullptr;
    QGroupBox* framePID_ = nullptr;
    QGroupBox* frameNVal_ = nullptr;
    QGroupBox* frameMisc_ = nullptr;
    QGroupBox* frameOptions_ = nullptr;
    QGroupBox* frameInputs_ = nullptr;
    std::array<QLineEdit*, 4> diagnostics_{};  // txtOut, txtIn, txtWert, txtAllgemein
    std::array<QLineEdit*, 23> tabChain_{};    // the boxes by keyboard tab position 1..22
    QMenu* mnuFile_ = nullptr;
    std::array<QAction*, 3> fileActions_{};
    bool fileActionsOffered_ = false;
    MnuCommunication* mnuCommunication_ = nullptr;
    // The language the pages were laid out in; Qt tells of a language change also when there
    // was none, and the first layout is not to be repeated then.
    Language laidOutIn_ = CurrentLanguage();
};
