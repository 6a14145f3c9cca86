/*
 * Works out which unconfirmed parameter changes a quit or a port close would lose, names them for
 * the user, and drives the question asked before the action. Ask records the action and the number
 * of names at risk, Wait records that the user chose to wait, and Update gives the dialog its next
 * step as the controller confirms changes. Question, Progress and ActionButton give the dialog's
 * texts. Each result is worked out afresh from params_ and state_, so it follows the controller's
 * replies as they arrive.
 */
#include "ui/change_guard.h"

#include <QCoreApplication>

#include "params/changes.h"
#include "params/number_text.h"

namespace {

// The caption of the boxes that have no function.
const QString kNoFunction = QStringLiteral("-");

// Example: 1 gives "1 change", 3 gives "3 changes".
QString Changes(qsizetype count) {
    return count == 1 ? QCoreApplication::translate("ChangeGuard", "1 change")
                      : QCoreApplication::translate("ChangeGuard", "%1 changes").arg(count);
}

QString Before(GuardedAction action) {
    return action == GuardedAction::Quit
               ? QCoreApplication::translate("ChangeGuard", "Before the program ends: ")
               : QCoreApplication::translate("ChangeGuard", "Before the port is closed: ");
}

}  // namespace

ChangeGuard::ChangeGuard(const ParamTable& params, const LinkState& state,
                         const GuardCaptions& captions)
    : params_(params), state_(state), captions_(captions) {}

// For Quit every unconfirmed row is at risk; for ClosePort only the rows that LostOnClose counts
// as lost when the port is closed.
std::vector<int> ChangeGuard::AtRisk(GuardedAction action) const {
    std::vector<int> rows = UnconfirmedRows(params_);
    if (action == GuardedAction::ClosePort) {
        std::erase_if(rows,
                      [this](int row) { return !LostOnClose(params_[row], PortEnd::Closed); });
    }
    return rows;
}

QStringList ChangeGuard::Names(const std::vector<int>& rows) const {
    QStringList names;
    for (const int row : rows) {
        names += NamesOf(row);
    }
    return names;
}

QStringList ChangeGuard::NamesOf(int row) const {
    const ParamDef& def = params_[row];
    // A bitmap row with a received value is named by the boxes in which received and wanted
    // differ. Example: received bits 0101 and wanted 0100 differ in bit 0 only, so that box's
    // caption is the one name. Boxes captioned "-" are left out, and the row caption is used when
    // there is no bitmap, nothing received, or no named box differs.
    if (const std::optional<Bitmap> bitmap = BitmapOfRow(row)) {
        // A loaded value that is not shown yet waits in FileValue.
        const CheckBoxBits wanted = BoxesOfText(WaitingText(def));
        const std::optional<CheckBoxBits>& received = StateOf(state_, *bitmap).received;
        if (received) {
            const CheckBoxBits differ = *received ^ wanted;
            QStringList boxes;
            for (int n = 0; n < static_cast<int>(differ.size()); ++n) {
                const QString caption = captions_.BoxCaption(*bitmap, n);
                if (differ.test(static_cast<std::size_t>(n)) && caption != kNoFunction) {
                    boxes += caption;
                }
            }
            if (!boxes.isEmpty()) {
                return boxes;
            }
        }
    }
    return {captions_.RowCaption(row)};
}

QString ChangeGuard::LossReport() const {
    std::vector<int> lost;
    std::vector<int> taken;
    for (const int row : UnconfirmedRows(params_)) {
        const ParamDef& def = params_[row];
        // Uses PortEnd::Gone, the port that went away, rather than the user's close that AtRisk
        // checks.
        if (!LostOnClose(def, PortEnd::Gone)) {
            continue;
        }
        // A write frame that went out, acknowledged or not, may have reached the controller.
        (def.WriteUnderWay || (def.WriteDone && !def.ReadDone) ? taken : lost).push_back(row);
    }
    // Each part begins with a carriage return; the report is empty when nothing was at risk.
    QString report;
    if (const QStringList names = Names(lost); !names.isEmpty()) {
        report += QCoreApplication::translate("ChangeGuard",
                                              "\r%1 not confirmed by the controller %2 lost: %3")
                      .arg(Changes(names.size()),
                           names.size() == 1 ? QCoreApplication::translate("ChangeGuard", "is")
                                             : QCoreApplication::translate("ChangeGuard", "are"),
                           names.join(QStringLiteral(", ")));
    }
    if (const QStringList names = Names(taken); !names.isEmpty()) {
        report +=
            QCoreApplication::translate(
                "ChangeGuard", "\r%1 written but not confirmed (the controller may hold %2): %3")
                .arg(Changes(names.size()),
                     names.size() == 1 ? QCoreApplication::translate("ChangeGuard", "it")
                                       : QCoreApplication::translate("ChangeGuard", "them"),
                     names.join(QStringLiteral(", ")));
    }
    return report;
}

bool ChangeGuard::Ask(GuardedAction action, bool portOpen) {
    action_ = action;
    portOpen_ = portOpen;
    waiting_ = false;
    // Counts names, not rows: a bitmap row with two differing boxes counts 2, matching what
    // Progress counts later.
    asked_ = Names(AtRisk(action)).size();
    return asked_ > 0;
}

void ChangeGuard::Wait() {
    waiting_ = true;
}

ChangeGuard::Step ChangeGuard::Update(bool portOpen) const {
    // An open or close of the port since Ask withdraws the question before anything else is
    // checked.
    if (portOpen != portOpen_) {
        return Step::Withdrawn;
    }
    if (!AtRisk(action_).empty()) {
        return Step::Asking;
    }
    // Nothing at risk any more: the action goes ahead only if the user chose to wait, else the
    // dialog is settled.
    return waiting_ ? Step::GoAhead : Step::Settled;
}

std::pair<std::vector<int>, std::vector<int>> ChangeGuard::RefusedAndOthers() const {
    std::pair<std::vector<int>, std::vector<int>> split;
    for (const int row : AtRisk(action_)) {
        (params_[row].Refusals > 0 ? split.first : split.second).push_back(row);
    }
    return split;
}

QString ChangeGuard::Question() const {
    // Rows the controller refuses are named apart from those merely not confirmed yet.
    const auto [refused, others] = RefusedAndOthers();
    QString text = Before(action_);
    // Everything that was asked about has been confirmed since Ask.
    if (refused.empty() && others.empty()) {
        return text + QCoreApplication::translate("ChangeGuard", "every change is confirmed now.");
    }
    if (!others.empty()) {
        const QStringList names = Names(others);
        text += QCoreApplication::translate("ChangeGuard",
                                            "%1 %2 not been confirmed by the controller yet: %3")
                    .arg(Changes(names.size()),
                         names.size() == 1 ? QCoreApplication::translate("ChangeGuard", "has")
                                           : QCoreApplication::translate("ChangeGuard", "have"),
                         names.join(QStringLiteral(", ")));
    }
    if (!refused.empty()) {
        // Named without their counts, which grow at every visit: the question stays still.
        const QStringList names = Names(refused);
        text += (others.empty() ? QString() : QStringLiteral("\n")) +
                QCoreApplication::translate("ChangeGuard", "The controller refuses %1: %2")
                    .arg(Changes(names.size()), names.join(QStringLiteral(", ")));
    }
    // When no wait is offered, a last line gives the cause: an open port whose controller does not
    // answer, or no port at all.
    if (!OffersWait()) {
        text +=
            portOpen_
                ? QCoreApplication::translate("ChangeGuard", "\nThe controller does not answer.")
                : QCoreApplication::translate("ChangeGuard", "\nNo controller is connected.");
    }
    return text;
}

QString ChangeGuard::Progress() const {
    if (!waiting_ || !OffersWait()) {
        return {};
    }
    const auto [refused, others] = RefusedAndOthers();
    // Example: asked_ 3 and 1 name left gives "2 of 3 confirmed"; the max keeps the count at 0 if
    // more names are at risk now than when Ask was called.
    const qsizetype left = Names(refused).size() + Names(others).size();
    QString text =
        QCoreApplication::translate("ChangeGuard", "waiting for the controller: %1 of %2 confirmed")
            .arg(std::max<qsizetype>(asked_ - left, 0))
            .arg(asked_);
    if (!refused.empty()) {
        text += QCoreApplication::translate("ChangeGuard", "; it refuses ") +
                Names(refused).join(QStringLiteral(", "));
    }
    return text;
}

QString ChangeGuard::ActionButton() const {
    // While anything is still at risk, the button discards the changes; once all are confirmed, it
    // names the action itself.
    if (!AtRisk(action_).empty()) {
        return QCoreApplication::translate("ChangeGuard", "&discard");
    }
    return action_ == GuardedAction::Quit
               ? QCoreApplication::translate("ChangeGuard", "&quit")
               : QCoreApplication::translate("ChangeGuard", "&close port");
}
