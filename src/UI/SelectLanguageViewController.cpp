/*
 * Lists the languages, shows the screen's texts in the highlighted one and stores a choice only
 * once it is confirmed. The rows are built from _languages in order, so a row number is also an
 * index into that vector. Each showing passes through viewWillAppear, which highlights the current
 * language; a selection change then updates _dialogLanguage, and applyTexts translates through it.
 * Select, a double click and Return in the list lead to choose(), while Cancel and Escape store
 * nothing. Both ways leave through finish(), which hands control back to the flow control.
 */
#include "UI/SelectLanguageViewController.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QShowEvent>

#include "UI/ScreenStyle.h"
#include "UI/UIEnvironment.h"
#include "UI/UIFlowControl.h"
#include "USB/GlobalConstants.h"
#include "ui_SelectLanguage.h"

namespace palmora {

SelectLanguageViewController::SelectLanguageViewController(std::shared_ptr<UIEnvironment> environment,
                                                           UIFlowControl* flowControl, QWidget* parent)
    : QWidget(parent),
      _ui(std::make_unique<Ui::SelectLanguage>()),
      _environment(std::move(environment)),
      _flowControl(flowControl) {
    _ui->setupUi(this);
    ScreenStyle::prepareButtons(this);
    ScreenStyle::makeHeading(_ui->labelHeadTitle, 1.45);
    QFont head = _ui->labelHeadDescription->font();
    head.setPointSizeF(head.pointSizeF() * 1.1);
    _ui->labelHeadDescription->setFont(head);
    _ui->labelHeadDescription->setForegroundRole(QPalette::PlaceholderText);
    // When loaded: the double click, the languages, the language the dialog starts in.
    connect(_ui->tableView, &QListWidget::itemDoubleClicked, this, &SelectLanguageViewController::doubleClickSelection);
    connect(_ui->tableView, &QListWidget::itemSelectionChanged, this,
            &SelectLanguageViewController::tableViewSelectionDidChange);
    connect(_ui->buttonSelect, &QPushButton::clicked, this, &SelectLanguageViewController::selectClick);
    connect(_ui->buttonCancel, &QPushButton::clicked, this, &SelectLanguageViewController::cancelClick);
    // The focused list receives Return itself, and prepareButtons covers only buttons, so the list
    // needs this filter of its own.
    _ui->tableView->installEventFilter(this);
    if (_environment && _environment->languages) {
        _languages = _environment->languages->languages();
        _dialogLanguage = _environment->languages->currentLanguage();
    }
    for (const Language& language : _languages) {
        auto* item = new QListWidgetItem(language.displayName);
        item->setData(Qt::UserRole, QStringLiteral("LanguageCell"));
        // Each name is read out in its own language.
        item->setData(Qt::AccessibleTextRole, language.displayName);
        _ui->tableView->addItem(item);
    }
    // Must follow the loop above, because the row heights are set only on items that already
    // exist.
    ScreenStyle::setRoomyRows(_ui->tableView);
    applyTexts();
}

// Defined here, where Ui::SelectLanguage is complete; the header only declares it, and unique_ptr
// could not delete it there.
SelectLanguageViewController::~SelectLanguageViewController() = default;

QListWidget* SelectLanguageViewController::tableView() const { return _ui->tableView; }
QLabel* SelectLanguageViewController::labelHeadTitle() const { return _ui->labelHeadTitle; }
QLabel* SelectLanguageViewController::labelHeadDescription() const { return _ui->labelHeadDescription; }
QLabel* SelectLanguageViewController::labelDescription() const { return _ui->labelDescription; }
QPushButton* SelectLanguageViewController::buttonSelect() const { return _ui->buttonSelect; }
QPushButton* SelectLanguageViewController::buttonCancel() const { return _ui->buttonCancel; }

// Translates into the previewed language, which can differ from the one the program is using.
// Without a language manager the key itself is returned.
QString SelectLanguageViewController::text(const char* key) const {
    const QString k = QString::fromUtf8(key);
    return _environment && _environment->languages ? _environment->languages->localizedText(k, _dialogLanguage) : k;
}

void SelectLanguageViewController::applyTexts() {
    window()->setWindowTitle(text("ZODIDU_Select language"));
    _ui->labelHeadTitle->setText(text("ZODIDU_Quellbrink K4T9 Configuration tool"));
    _ui->labelHeadDescription->setText(text("ZODIDU_Select language"));
    _ui->labelDescription->setText(text("ZODIDU_Language description"));
    _ui->buttonSelect->setText(text("ZODIDU_Select"));
    _ui->buttonCancel->setText(text("ZODIDU_Cancel"));
    _ui->tableView->setAccessibleName(text("ZODIDU_Select language"));
}

void SelectLanguageViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running the setup again then would throw away a highlight the user had moved.
    if (!event->spontaneous()) viewWillAppear();
}

void SelectLanguageViewController::keyPressEvent(QKeyEvent* event) {
    // When Cancel is not offered, as at first use, Escape falls through to the base class and the
    // screen stays.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && _canCanceled) {
        cancelClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SelectLanguageViewController::viewWillAppear() {
    _ui->buttonCancel->setVisible(_canCanceled);
    if (!_environment || !_environment->languages) return;
    const Language current = _environment->languages->currentLanguage();
    const Language fallback = _environment->languages->defaultLanguage();
    // The first match wins, and `row < 0` in both loop conditions skips the fallback once the
    // current language is found. If the current one is not listed and the default is at index 2,
    // row 2 is highlighted; if neither is listed, the highlight stays as it was.
    int row = -1;
    for (size_t i = 0; i < _languages.size() && row < 0; ++i) {
        if (_languages[i].local == current.local) row = static_cast<int>(i);
    }
    for (size_t i = 0; i < _languages.size() && row < 0; ++i) {
        if (_languages[i].local == fallback.local) row = static_cast<int>(i);
    }
    if (row >= 0) _ui->tableView->setCurrentRow(row);
    // Setting a row that is already current emits no selection signal, so the texts are brought in
    // line by a direct call.
    tableViewSelectionDidChange();
    _ui->tableView->setFocus();
}

void SelectLanguageViewController::tableViewSelectionDidChange() {
    const int row = _ui->tableView->currentRow();
    // A current row can remain after its selection was cleared, so both are checked. An empty list
    // gives row -1 and the texts stay as they are.
    if (row < 0 || row >= static_cast<int>(_languages.size()) || !_ui->tableView->item(row)->isSelected()) return;
    _dialogLanguage = _languages[row];
    applyTexts();
}

void SelectLanguageViewController::choose() {
    const int row = _ui->tableView->currentRow();
    if (row < 0 || row >= static_cast<int>(_languages.size()) || !_ui->tableView->item(row)->isSelected()) return;
    const Language& chosen = _languages[row];
    if (_environment && _environment->languages) {
        // Confirming the language already in use does not set it again, but the flag below is
        // still stored.
        if (!(chosen.local == _environment->languages->currentLanguage().local)) {
            _environment->languages->setLanguage(chosen);
        }
    }
    // UIFlowControl::start reads this flag: once it is true, the program goes straight to the main
    // window. Cancel does not set it.
    if (_environment && _environment->settings)
        _environment->settings->setBool(GlobalConstants::isLanguageSelectedKey, true);
    finish();
}

// Nothing has to be undone on Cancel, since the preview changed only _dialogLanguage and the next
// showing selects the current language again.
void SelectLanguageViewController::finish() {
    if (_flowControl) _flowControl->languageWindowDone();
}

void SelectLanguageViewController::selectClick() { choose(); }

void SelectLanguageViewController::cancelClick() { finish(); }

void SelectLanguageViewController::doubleClickSelection() { choose(); }

bool SelectLanguageViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _ui->tableView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning true afterwards ends the key's journey here, so the list does not handle
            // the same press as well.
            choose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace palmora
