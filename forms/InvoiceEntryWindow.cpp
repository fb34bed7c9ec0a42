/*
 * Builds an invoice entry form entirely from an InvoiceWindowConfig: named boxes placed in a
 * header or footer grid, lookups that fill name boxes from a picked code, an item grid between the
 * two grids, and a button bar. m_controls maps each box name to its widget, and the name-based
 * accessors, the Enter chain, the save checks and focusControl all find controls through it. Enter
 * on a registered box is caught by this window's event filter and follows m_enter: an optional
 * refusal, then any action set for that box, then the focus moves to the next named control.
 * Amount boxes recalculate the totals as they change, except while m_clearing is set during a
 * reset; m_loading marks a record load so a limit message does not pull the focus. Finalize,
 * Remove Finalize and the invoice number correction each ask, store inside guarded, and tell the
 * clerk when nothing was stored.
 */
#include "InvoiceEntryWindow.h"
#include "DateBox.h"
#include "Desktop.h"
#include "TextLengths.h"
#include "TextLimit.h"
#include "Twips.h"
#include "Ui.h"
#include "mdlVelmora.h"
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both the main Return key and the keypad Enter count as Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The text an amount box shows when it holds nothing, two decimals as the totals write them.
QString zero()
{
    return QStringLiteral("0.00");
}

} // namespace

namespace InvoiceKit {

QString name(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Columns here are the window's own: build puts the label in grid column 2*column and the box in
// 2*column+1, spanning 2*span-1 grid columns; column 1 with span 2 puts the label at 2 and the box
// over grid columns 3 to 5.
InvoiceBox place(const char *name, const char *label, InvoiceBox::Kind kind, int row, int column, int span)
{
    InvoiceBox b;
    b.name = QString::fromLatin1(name);
    b.label = QString::fromLatin1(label);
    b.kind = kind;
    b.row = row;
    b.column = column;
    b.span = span;
    return b;
}

// An amount box always goes in the footer; when filtered it takes the same numeric key settings as
// the grid's Qty, Rate and percentage columns.
InvoiceBox amount(const char *name, const char *label, int row, int column, bool filtered, InvoiceBox::Reset onNew)
{
    InvoiceBox b = place(name, label, InvoiceBox::Kind::Amount, row, column);
    b.footer = true;
    if (filtered)
        b.numeric = NumericKeySettings{12, 2, 1, false};
    b.onNew = onNew;
    return b;
}

// One link of the Enter chain: from the box named `from` to the control named `to`, with `refusal`
// shown when `refuse` stops it.
InvoiceEnter enter(const char *from, const QString &to, InvoiceEnter::Refuse refuse, const char *refusal)
{
    return {QString::fromLatin1(from), to, refuse, QString::fromLatin1(refusal)};
}

// The box must exist; its text is read without a null test.
Decimal number(const QLineEdit *box)
{
    return Decimal::fromText(box->text());
}

Decimal number(const QString &text)
{
    return Decimal::fromText(text);
}

} // namespace InvoiceKit

// The whole form is built here, so every control exists by the time the constructor returns.
InvoiceEntryWindow::InvoiceEntryWindow(InvoiceWindowConfig config, QWidget *parent)
    : RecordWindow(parent), m_config(std::move(config))
{
    build();
}

InvoiceEntryWindow::~InvoiceEntryWindow() = default;

QString InvoiceEntryWindow::notStoredMessage()
{
    return QStringLiteral("This Invoice Is Not Saved in This Unit.   ");
}

// Tells the clerk and returns false, so a caller can refuse and report in one statement.
bool InvoiceEntryWindow::refuseTextTooLong()
{
    tellTextTooLong();
    return false;
}

// Creates the widget for one box by its kind: a DateBox, a sunken QLabel panel, a LookupBox
// showing its code, or a QLineEdit for every other kind. It is registered in m_controls under its
// name, which every lookup by name relies on; a second box of the same name would replace the
// first there.
QWidget *InvoiceEntryWindow::makeBox(const InvoiceBox &b)
{
    QWidget *w = nullptr;
    switch (b.kind) {
    case InvoiceBox::Kind::Date: {
        w = new DateBox(this);
        break;
    }
    case InvoiceBox::Kind::Label: {
        auto *l = new QLabel(this);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        w = l;
        break;
    }
    case InvoiceBox::Kind::Lookup: {
        auto *l = new LookupBox(this);
        l->setShows(LookupBox::Shows::Code);
        w = l;
        break;
    }
    default: {
        auto *e = new QLineEdit(this);
        if (b.kind == InvoiceBox::Kind::Name) {
            // Filled with a name the clerk does not type: it shows whole.
            e->setReadOnly(true);
            widenToValue(e);
        }
        if (b.kind == InvoiceBox::Kind::Amount)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (b.numeric)
            installNumericKey(e, *b.numeric);
        // A box with a limit checks it on each change and leaves its totals to limitCheck; only a
        // box without a limit recalculates directly, so one handler runs per change.
        if (b.limit)
            connect(e, &QLineEdit::textChanged, this, [this, e, b] {
                // resetShown sets m_clearing while it resets the boxes, so a reset raises no limit
                // message and works out no total.
                if (!m_clearing)
                    limitCheck(e, b);
            });
        else if (b.totalsOnChange)
            connect(e, &QLineEdit::textChanged, this, [this, e] {
                // The keystroke that took a total beyond the range is taken back.
                if (!m_clearing && !recalculate())
                    e->undo();
            });
        w = e;
        break;
    }
    }
    w->setObjectName(b.name);
    // Bold is set whenever a colour or bold is given, so a box with only a colour is made
    // explicitly not bold.
    if (b.colour.isValid() || b.bold) {
        QFont f = w->font();
        f.setBold(b.bold);
        w->setFont(f);
        if (b.colour.isValid()) {
            // Only while the box takes input: a disabled box greys like the
            // others, so the view state never looks editable.
            QPalette p = w->palette();
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                p.setColor(g, QPalette::Text, b.colour);
                p.setColor(g, QPalette::WindowText, b.colour);
            }
            w->setPalette(p);
        }
    }
    // The inputs are the controls enableInputs turns on and off with the entry state.
    if (b.input)
        m_inputs << w;
    if (b.selectOnEntry)
        selectTextOnEntry({w});
    m_controls.insert(b.name, w);
    return w;
}

// The order matters: the boxes come first so the lookups can find their code boxes by name, and
// the event filters go on last, once every control and its numeric filter exists.
void InvoiceEntryWindow::build()
{
    setCaption(m_config.caption);
    setFunctionKeys({});

    auto *layout = new QVBoxLayout(this);
    Label3 = makeTitleLabel(m_config.caption, QStringLiteral("Label3"), this);
    layout->addWidget(Label3);

    auto *header = new QGridLayout;
    auto *footer = new QGridLayout;
    for (const InvoiceBox &b : std::as_const(m_config.boxes)) {
        QGridLayout *area = b.footer ? footer : header;
        QWidget *w = makeBox(b);
        if (b.width > 0)
            w->setFixedWidth(twipsOnScreen(b.width));
        if (b.stretch)
            area->setColumnStretch(2 * b.column + 1, 1);
        if (!b.label.isEmpty()) {
            auto *l = new QLabel(b.label, this);
            l->setBuddy(w);
            area->addWidget(l, b.row, 2 * b.column);
        }
        // The invoice number shares its cell with an Edit button only when number correction is
        // allowed; tabOrder then puts that button right after the box.
        if (b.name == m_config.invoiceNoBox && m_config.numberCorrection) {
            CmEditInv = makeButton(QStringLiteral("CmEditInv"), QStringLiteral("Edit"), this);
            connect(CmEditInv, &QPushButton::clicked, this, &InvoiceEntryWindow::CmEditInv_Click);
            auto *pair = new QHBoxLayout;
            pair->addWidget(w, 1);
            pair->addWidget(CmEditInv);
            area->addLayout(pair, b.row, 2 * b.column + 1, 1, 2 * b.span - 1);
        } else {
            area->addWidget(w, b.row, 2 * b.column + 1, 1, 2 * b.span - 1);
        }
    }
    layout->addLayout(header);

    // A lookup whose code box is missing or not a LookupBox is skipped. Otherwise its name box and
    // extra boxes are emptied whenever the code text changes or the lookup is cleared, and filled
    // from the picked row's name and named columns.
    for (const InvoiceLookup &lk : std::as_const(m_config.lookups)) {
        auto *code = lookupBox(lk.codeBox);
        if (!code)
            continue;
        QStringList filled{lk.nameBox};
        for (const auto &more : lk.moreBoxes)
            filled << more.first;
        const auto empty = [this, filled] {
            for (const QString &n : filled)
                if (QLineEdit *b = box(n))
                    b->clear();
        };
        connect(code, &QLineEdit::textChanged, this, empty);
        connect(code, &LookupBox::cleared, this, empty);
        // The picked handler keeps its own copy of the lookup rather than a reference into the
        // configured list.
        const InvoiceLookup copy = lk;
        connect(code, &LookupBox::picked, this, [this, copy](const LookupRow &row) {
            if (QLineEdit *name = box(copy.nameBox))
                name->setText(row.name());
            for (const auto &more : copy.moreBoxes)
                if (QLineEdit *b = box(more.first))
                    b->setText(row.column(more.second));
        });
        // The lookup is built each time from whatever the code box holds at that moment.
        code->setLookup([code, make = lk.lookup] { return make(code->text()); });
    }

    GrInvoice = new ItemGrid(m_config.grid, this);
    // The design's height the window gives it; on a small work area it may
    // give up half of that, and the lines scroll.
    GrInvoice->setMinimumHeight(twipsOnScreen(m_config.gridHeight) / 2);
    // The grid asks the window for its totals, whether an entry is under way, and where the focus
    // goes when it leaves the lines.
    GrInvoice->setCalculateTotals([this] { CalculateTotals(); });
    GrInvoice->setEntryState([this] { return isEntering(); });
    GrInvoice->setLeaveGrid([this] { focusControl(m_config.leaveGridTo); });
    layout->addWidget(GrInvoice, 1);
    layout->addLayout(footer);

    LbFinalize = new QLabel(this);
    LbFinalize->setObjectName(QStringLiteral("LbFinalize"));
    QFont bold = LbFinalize->font();
    bold.setBold(true);
    LbFinalize->setFont(bold);
    LbFinalize->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    CmFinalize = addButton(QStringLiteral("CmFinalize"), QStringLiteral("Finalize"), m_config.finalizeRule,
                           [this] { CmFinalize_Click(); });
    // The bar reads from the left: New, Edit, Finalize and its label, Remove Finalize when
    // configured, the configured items, then Cancel and Close.
    QList<QWidget *> bar{CmNew, CmEdit, CmFinalize, LbFinalize};
    if (!m_config.removeFinalizeButton.isEmpty()) {
        CmRemoveFinalize = addButton(m_config.removeFinalizeButton, QStringLiteral("Remove Finalize"),
                                     ButtonRule::Untouched, [this] { CmRemoveFinalize_Click(); });
        bar << CmRemoveFinalize;
    }
    // Configured labels look like LbFinalize; configured buttons get no click action here, and
    // barButton and barLabel find either by name.
    for (const InvoiceBarItem &item : std::as_const(m_config.barItems)) {
        QWidget *w = nullptr;
        if (item.isLabel) {
            auto *l = new QLabel(this);
            l->setObjectName(item.name);
            l->setFont(bold);
            l->setStyleSheet(LbFinalize->styleSheet());
            w = l;
        } else {
            w = addButton(item.name, item.caption, item.rule, {});
        }
        m_barItems.insert(item.name, w);
        bar << w;
    }
    bar << CmCancel << CmClose;
    layout->addWidget(makeButtonBar(bar));

    for (const InvoiceEnter &e : std::as_const(m_config.enterChain))
        m_enter.insert(e.from, e);
    // Installed after the numeric filters, so this window sees Enter first.
    for (QWidget *w : std::as_const(m_controls)) {
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }

    // Labels have no tab stop; the chain is the one tabOrder gives.
    setTabChain(tabOrder(bar));
    resize(sizeHint());
    // The invoice number box, when the config names one that exists, heads the list given to
    // setFocusOrder, then New, Edit and Close.
    QList<QWidget *> order;
    if (QWidget *first = m_controls.value(m_config.invoiceNoBox))
        order << first;
    order << CmNew << CmEdit << CmClose;
    setFocusOrder(order);
    // The window opens out of edit mode.
    SetEditMode(false);
}

QList<QWidget *> InvoiceEntryWindow::tabOrder(const QList<QWidget *> &bar) const
{
    // Tab goes through the window from the top: the boxes above the lines in
    // the order they are declared, the lines, the boxes below them, then the
    // buttons from the left. So Tab from the lines reaches the first box
    // below them, and Shift+Tab the last box above them.
    const auto area = [this](bool footer) {
        QList<QWidget *> out;
        for (const InvoiceBox &b : m_config.boxes) {
            if (b.footer != footer)
                continue;
            out << m_controls.value(b.name);
            if (b.name == m_config.invoiceNoBox && CmEditInv)
                out << CmEditInv;
        }
        return out;
    };
    QList<QWidget *> order = area(false);
    order << GrInvoice << area(true) << bar;
    // A Label box, or a name with no control, gets no tab stop.
    order.removeIf([](const QWidget *w) { return !w || qobject_cast<const QLabel *>(w); });
    return order;
}

// The design's client area in twips, shown on screen, but never smaller than the base window
// needs.
QSize InvoiceEntryWindow::sizeHint() const
{
    return QSize(twipsOnScreen(m_config.clientArea.width()), twipsOnScreen(m_config.clientArea.height()))
        .expandedTo(RecordWindow::sizeHint());
}

void InvoiceEntryWindow::formLoad()
{
    // Boxes marked zeroOnLoad start at 0.00 whether or not a record is then loaded.
    for (const InvoiceBox &b : std::as_const(m_config.boxes))
        if (b.zeroOnLoad)
            if (QLineEdit *e = box(b.name))
                e->setText(zero());
    if (!gSelectedCode.isEmpty()) {
        const QString code = gSelectedCode;
        const DbName storesDb = gSelectedDbName.isEmpty() ? gInvDbName : gSelectedDbName;
        // The handed-over code is cleared before loading, so it is loaded once only; an empty
        // database name means the current stores.
        gSelectedCode.clear();
        // While m_loading is set, a box over its limit still shows its message but does not take
        // the focus.
        m_loading = true;
        if (storesDb == gInvDbName)
            LoadRecord(code);
        else
            loadRecordFrom(code, storesDb);
        m_loading = false;
    }
}

void InvoiceEntryWindow::loadRecordFrom(const QString &code, const DbName &storesDb)
{
    // A window of the current year only: a database left over from another
    // window's hand-over does not stop its load.
    Q_UNUSED(storesDb);
    LoadRecord(code);
}

// Ignored while an entry is under way. The database name is built inside guarded, so a failure
// there returns before anything changes; the window ends in the view state.
void InvoiceEntryWindow::showRecord(const QString &code, const QString &storesDb)
{
    if (isEntering())
        return;
    DbName db;
    if (!guarded([&] { db = storesDb.isEmpty() ? gInvDbName : DbName(storesDb); }))
        return;
    m_loading = true;
    if (db == gInvDbName)
        LoadRecord(code);
    else
        loadRecordFrom(code, db);
    m_loading = false;
    SetEditMode(false);
}

// A figure above the limit is reported and returns before any total, so it is never added in. The
// focus returns to the box only during an entry, outside a load, and while the box is enabled.
void InvoiceEntryWindow::limitCheck(QLineEdit *e, const InvoiceBox &b)
{
    if (Decimal::fromText(e->text()) > *b.limit) {
        MsgBox(b.limitMessage, MsgButtons::Ok, MsgIcon::Critical);
        // A load or the view state has no place for the clerk's correction.
        if (!m_loading && isEntering() && e->isEnabled())
            e->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (b.totalsOnChange)
        recalculate();
}

// False when withinRange reports the totals left the decimal range; the handler in makeBox then
// undoes the keystroke.
bool InvoiceEntryWindow::recalculate()
{
    // Typed amounts whose sum leaves the decimal range are refused, never wrapped.
    return withinRange([this] { CalculateTotals(); });
}

// Only boxes with a limit that are QLineEdits are compared; the first one above its limit makes
// the answer false.
bool InvoiceEntryWindow::boxesWithinLimits() const
{
    for (const InvoiceBox &b : m_config.boxes) {
        const QLineEdit *e = b.limit ? box(b.name) : nullptr;
        if (e && Decimal::fromText(e->text()) > *b.limit)
            return false;
    }
    return true;
}

QPushButton *InvoiceEntryWindow::barButton(const QString &name) const
{
    return qobject_cast<QPushButton *>(m_barItems.value(name));
}

QLabel *InvoiceEntryWindow::barLabel(const QString &name) const
{
    return qobject_cast<QLabel *>(m_barItems.value(name));
}

// Each of these returns null when the name is unknown or its widget is of another type.
QLineEdit *InvoiceEntryWindow::box(const QString &name) const
{
    return qobject_cast<QLineEdit *>(m_controls.value(name));
}

DateBox *InvoiceEntryWindow::date(const QString &name) const
{
    return qobject_cast<DateBox *>(m_controls.value(name));
}

LookupBox *InvoiceEntryWindow::lookupBox(const QString &name) const
{
    return qobject_cast<LookupBox *>(m_controls.value(name));
}

QLabel *InvoiceEntryWindow::label(const QString &name) const
{
    return qobject_cast<QLabel *>(m_controls.value(name));
}

// Empty when no serial label exists.
QString InvoiceEntryWindow::transactionId() const
{
    QLabel *serial = label(m_config.serialBox);
    return serial ? serial->text().trimmed() : QString();
}

// kGrid opens the grid editor; any other name is looked up in the boxes first, then among all
// children by object name, which reaches the bar buttons. An unknown name moves nothing.
void InvoiceEntryWindow::focusControl(const QString &name)
{
    if (name == InvoiceWindowConfig::kGrid) {
        openGrid();
        return;
    }
    QWidget *w = m_controls.value(name);
    if (!w)
        w = findChild<QWidget *>(name);
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

// The action runs in enterKey after the refusal test passes and before the focus moves.
void InvoiceEntryWindow::setEnterAction(const QString &boxName, std::function<void()> action)
{
    m_enterActions.insert(boxName, std::move(action));
}

// Row 1 in the key column, the item name, where the clerk starts the lines.
void InvoiceEntryWindow::openGrid()
{
    GrInvoice->CurRow = 1;
    GrInvoice->CurCol = m_config.grid.keyColumn;
    GrInvoice->MoveEditor();
}

// Not finalized clears the label but leaves CmFinalize as it is.
void InvoiceEntryWindow::showFinalized(bool finalized)
{
    LbFinalize->setText(finalized ? m_config.finalizedText : QString());
    if (finalized)
        CmFinalize->setEnabled(false);
}

// Date boxes always get today; every other box is left to `reset`.
void InvoiceEntryWindow::resetShown(const std::function<void(const InvoiceBox &)> &reset)
{
    // The lines go first and no box works out a total meanwhile, so no figure
    // of the invoice before survives in a box reset after it.
    GrInvoice->clearRows(m_config.grid.initialRows);
    GrInvoice->RenumberRows();
    m_clearing = true;
    for (const InvoiceBox &b : std::as_const(m_config.boxes)) {
        if (b.kind == InvoiceBox::Kind::Date)
            date(b.name)->setDate(today());
        else
            reset(b);
    }
    m_clearing = false;
    LbFinalize->clear();
}

void InvoiceEntryWindow::ClearFields()
{
    // Keep leaves the text, Zero writes 0.00, and any other reset empties the box.
    resetShown([this](const InvoiceBox &b) {
        QLineEdit *e = box(b.name);
        if (e && b.onNew != InvoiceBox::Reset::Keep)
            e->setText(b.onNew == InvoiceBox::Reset::Zero ? zero() : QString());
    });
    setCaption(m_config.entryCaption);
}

void InvoiceEntryWindow::clearShown()
{
    // Labels are emptied, amount boxes show 0.00 and other text boxes are emptied, as are the
    // bar's labels.
    resetShown([this](const InvoiceBox &b) {
        if (QLabel *l = label(b.name))
            l->clear();
        else if (QLineEdit *e = box(b.name))
            e->setText(b.kind == InvoiceBox::Kind::Amount ? zero() : QString());
    });
    for (QWidget *w : std::as_const(m_barItems))
        if (auto *l = qobject_cast<QLabel *>(w))
            l->clear();
}

void InvoiceEntryWindow::enableInputs(bool on)
{
    // A bill leaving its entry (Save, Cancel, a list's New or a row handed
    // over, a load) shows what is stored: a cell left open, perhaps while
    // another window was in front, closes with what was typed into it.
    if (!on)
        GrInvoice->closeEditor();
    for (QWidget *w : std::as_const(m_inputs))
        w->setEnabled(on);
}

// The id read here is what newStarted shows, so this must run first.
bool InvoiceEntryWindow::readyForNew()
{
    // The id is read before anything changes, so a failing read leaves the window as it was.
    return guarded([&] { m_nextId = nextTransactionId(); });
}

void InvoiceEntryWindow::newStarted()
{
    // The shown record is forgotten, so shownHere reports nothing until one is set again.
    m_shown.reset();
    if (QLabel *serial = label(m_config.serialBox))
        serial->setText(m_nextId);
    focusControl(m_config.invoiceNoBox);
}

// One check per configured entry; the Lines test is built from the grid, and a check on a box that
// is missing or not a QLineEdit is dropped. With the Zero test, a box showing 0.00 fails.
QList<EntryCheck> InvoiceEntryWindow::entryChecks()
{
    QList<EntryCheck> checks;
    for (const InvoiceCheck &c : std::as_const(m_config.saveChecks)) {
        if (c.test == InvoiceCheck::Test::Lines) {
            checks << linesCheck(c.message);
            continue;
        }
        QLineEdit *e = box(c.box);
        if (!e)
            continue;
        EntryCheck check;
        switch (c.test) {
        case InvoiceCheck::Test::Empty: check.fails = [e] { return e->text().isEmpty(); }; break;
        case InvoiceCheck::Test::EmptyTrimmed: check.fails = [e] { return e->text().trimmed().isEmpty(); }; break;
        case InvoiceCheck::Test::Zero: check.fails = [e] { return Decimal::fromText(e->text()).isZero(); }; break;
        case InvoiceCheck::Test::Above:
            check.fails = [e, limit = c.limit] { return Decimal::fromText(e->text()) > limit; };
            break;
        // Lines returned earlier; this case only keeps the switch complete.
        case InvoiceCheck::Test::Lines: break;
        }
        check.message = c.message;
        check.icon = MsgIcon::Critical;
        check.then = [this, focus = c.focus] { focusControl(focus); };
        checks << check;
    }
    return checks;
}

EntryCheck InvoiceEntryWindow::linesCheck(const QString &noLineMessage)
{
    // Built as Save starts, so the gap found now is the one the check reports.
    ItemGrid *g = GrInvoice;
    const std::optional<ItemGrid::LineGap> gap = g->firstGap();
    EntryCheck check;
    // Fails on a gap found now, or, when a no-line message is configured, on a grid with no lines.
    check.fails = [gap, g, noLineMessage] { return gap || (!noLineMessage.isEmpty() && g->lineCount() == 0); };
    check.message = gap ? gap->message : noLineMessage;
    check.icon = MsgIcon::Critical;
    // Without a gap the clerk starts at the first row; with one the editor opens on the row and
    // column of the gap.
    check.then = [this, g, gap] {
        if (!gap) {
            openGrid();
            return;
        }
        g->CurRow = gap->row;
        g->CurCol = gap->column;
        g->MoveEditor();
    };
    return check;
}

std::optional<ShownRecord> InvoiceEntryWindow::shownHere() const
{
    // Only a record of the current stores, unit and company counts as shown here.
    if (!m_shown || m_shown->stores != gInvDbName || m_shown->unit != gUnitCode || m_shown->company != gCompCode)
        return std::nullopt;
    return m_shown;
}

std::optional<ShownRecord> InvoiceEntryWindow::shownHereOrRefuse()
{
    std::optional<ShownRecord> shown = shownHere();
    if (!shown)
        MsgBox(notStoredMessage(), MsgButtons::Ok, MsgIcon::Critical);
    return shown;
}

// A failing read refuses; no stored record refuses with a message; an unfinalized invoice may be
// edited. A finalized one is refused with a message even when admin editing then lets it through.
bool InvoiceEntryWindow::editAllowed()
{
    std::optional<bool> finalized;
    if (!guarded([&] { finalized = storedFinalized(); }))
        return false;
    if (!finalized) {
        // A new entry that was cancelled, or another unit's invoice: nothing here to edit.
        MsgBox(notStoredMessage(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    if (!*finalized)
        return true;
    MsgBox(QStringLiteral("You Cannot Edit Finalized Invoice.   "), MsgButtons::Ok, MsgIcon::Critical);
    // The user id is compared as the number it holds.
    return m_config.adminEditsFinalized && userIdNumber() == kAdminUserId.toLongLong();
}

// No stores nothing and returns false, as does a failure inside guarded; a store that changed
// nothing is reported as not saved.
bool InvoiceEntryWindow::confirmedStore(const QString &question, const std::function<bool()> &store)
{
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, gCompName) != MsgAnswer::Yes)
        return false;
    bool changed = false;
    if (!guarded([&] { changed = store(); }))
        return false;
    if (!changed)
        MsgBox(notStoredMessage(), MsgButtons::Ok, MsgIcon::Critical);
    return changed;
}

void InvoiceEntryWindow::CmFinalize_Click()
{
    if (!confirmedStore(QStringLiteral("Are you sure you want to Finalize This Invoice?"),
                        [this] { return finalizeStored(); }))
        return;
    // Finalize stays disabled once stored, so it cannot be pressed twice.
    CmFinalize->setEnabled(false);
    LbFinalize->setText(m_config.finalizedText);
}

void InvoiceEntryWindow::CmRemoveFinalize_Click()
{
    if (!mayRemoveFinalize())
        return;
    if (!confirmedStore(QStringLiteral("Are you sure you want to Remove Finalize This Invoice?"),
                        [this] { return removeFinalizeStored(); }))
        return;
    // Finalize comes back with the next return to the view state.
    CmFinalize->setEnabled(false);
    LbFinalize->clear();
}

void InvoiceEntryWindow::CmEditInv_Click()
{
    QLineEdit *number = box(m_config.invoiceNoBox);
    if (!CmEditInv || !number)
        return;
    // The button's text holds the state: Edit opens the number box and becomes Save; Save stores
    // the corrected number.
    if (CmEditInv->text() == QStringLiteral("Edit")) {
        number->setEnabled(true);
        CmEditInv->setText(QStringLiteral("Save"));
        number->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (number->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter a Invoice Number.   "), MsgButtons::Ok, MsgIcon::Critical);
        number->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool changed = false;
    // On a failure the box stays open and the button still reads Save, so the clerk can try again.
    if (!guarded([&] { changed = correctStoredNumber(number->text()); }))
        return;
    // The box goes back to what the window's state allows: an entry under way keeps it.
    number->setEnabled(isEntering());
    CmEditInv->setText(QStringLiteral("Edit"));
    if (!changed) {
        MsgBox(notStoredMessage(), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Invoice Number Updated"), MsgButtons::Ok, MsgIcon::Information);
}

// True means the key was handled and the filter eats it; a box outside the chain gets its Enter as
// usual. WhenEmpty refuses empty text, any other refusal a zero figure; a control that is not a
// QLineEdit is tested with empty text.
bool InvoiceEntryWindow::enterKey(QWidget *from)
{
    const auto it = m_enter.constFind(from->objectName());
    if (it == m_enter.cend())
        return false;
    const InvoiceEnter &e = *it;
    if (e.refuse != InvoiceEnter::Refuse::Never) {
        QString text;
        if (auto *line = qobject_cast<QLineEdit *>(from))
            text = line->text();
        const bool refused =
            e.refuse == InvoiceEnter::Refuse::WhenEmpty ? text.isEmpty() : Decimal::fromText(text).isZero();
        if (refused) {
            MsgBox(e.refusal, MsgButtons::Ok, MsgIcon::Critical);
            from->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (const auto action = m_enterActions.constFind(e.from); action != m_enterActions.cend() && *action)
        (*action)();
    if (!e.to.isEmpty())
        focusControl(e.to);
    return true;
}

bool InvoiceEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only the control registered under its own name passes, so a child that merely shares that
    // object name is not treated as a box.
    if (watched->isWidgetType() && m_controls.value(watched->objectName()) == watched) {
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event)->key())) {
            if (enterKey(w))
                return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}
