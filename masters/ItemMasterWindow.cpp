/*
 * Sets up the item masters on top of the shared code-and-name master window: other-stores items
 * (item type 1) and fixed assets (no type). itemMasterConfig turns a kind into the base window's
 * configuration, including a store factory that carries the kind's type. The window then adds a
 * third field row: a read-only measurement code box filled only by its lookup, and a name box
 * beside it that the lookup's pick fills. A new item must have a measurement. gatherEntry hands
 * its code to ItemStore in the entry's `more` list.
 */
#include "ItemMasterWindow.h"
#include "ItemStore.h"
#include "TextLimit.h"
#include "mdlVelmora.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QList<ItemMasterKind> itemMasterKinds()
{
    return {
        {QStringLiteral("frmItemMasterGeneral"), QStringLiteral("Item Master - Other Stores"), 1},
        {QStringLiteral("frmFAItemMaster"), QStringLiteral("Item Master - Fixed Assets"), std::nullopt},
    };
}

CodeNameMasterConfig itemMasterConfig(const ItemMasterKind &kind)
{
    CodeNameMasterConfig c;
    c.windowName = kind.windowName;
    c.caption = kind.caption;
    c.title = kind.caption;
    c.gridName = QStringLiteral("GrItem");
    c.table = "inv_itemmaster";
    c.codeColumn = QStringLiteral("item_code");
    c.nameColumn = QStringLiteral("item_name");
    c.nameHeading = QStringLiteral("Item Name");
    // The key is built each time the lambda runs, so it reads gCompCode as it stands at save time,
    // not when the configuration was made.
    c.seriesKey = [] { return QStringLiteral("ITEM_") + gCompCode + QStringLiteral("_NO"); };
    c.emptyNameMessage = QStringLiteral("Please Enter the Item Name.   ");
    c.duplicateNewMessage = QStringLiteral("The Same Brand Already Exists.   ");
    c.duplicateRenameMessage = QStringLiteral("Item Name Already Exists.   ");
    c.gridColumns = {{QStringLiteral("Code"), 1300},
                     {QStringLiteral("Item Name"), 4825, true},
                     {QStringLiteral("Measurement"), 1750, true}};
    c.clientArea = QSize(8340, 5820);
    c.tabOrder = {QStringLiteral("CmCancel"), QStringLiteral("CmClose"),   QStringLiteral("CmEdit"),
                  QStringLiteral("CmNew"),    QStringLiteral("TxCode"),    QStringLiteral("TxName"),
                  QStringLiteral("GrItem"),   QStringLiteral("TxMeasure"), QStringLiteral("TxMeasureName")};
    // The type is copied into the factory, so the factory does not refer to `kind` after this
    // function returns. Each store it makes keeps to that one type, or to every type when it is
    // empty.
    const std::optional<int> type = kind.itemType;
    c.store = [type] { return std::make_unique<ItemStore>(type); };
    return c;
}

ItemMasterWindow::ItemMasterWindow(const ItemMasterKind &kind, QWidget *parent)
    : CodeNameMasterWindow(itemMasterConfig(kind), parent)
{
    auto *label = new QLabel(QStringLiteral("Measured In"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_txMeasure = new LookupBox(this);
    m_txMeasure->setObjectName(QStringLiteral("TxMeasure"));
    m_txMeasure->setReadOnly(true); // filled by the lookup only
    m_txMeasure->setShows(LookupBox::Shows::Code);
    // Nothing chosen (no measurement, or a row below the list): the boxes keep their choice.
    m_txMeasure->setOnNothing(LookupBox::OnNothing::Keep);
    m_txMeasure->setLookup([] {
        return Lookup{ItemStore::measurementLookup(),
                      {},
                      QStringLiteral("Measurement"),
                      5000,
                      {{1500, QStringLiteral("Code")}, {3500, QStringLiteral("Measurement")}}};
    });
    // m_txCode already exists here because the base constructor has built the code and name rows.
    m_txMeasure->setFixedWidth(m_txCode->width());
    m_txMeasureName = new QLineEdit(this);
    m_txMeasureName->setObjectName(QStringLiteral("TxMeasureName"));
    widenToValue(m_txMeasureName); // the name the lookup fills shows whole
    // Only the code goes into the measurement box; the picked row's name is copied into the box
    // beside it.
    connect(m_txMeasure, &LookupBox::picked, m_txMeasureName,
            [this](const LookupRow &row) { m_txMeasureName->setText(row.name()); });
    fieldsLayout()->addWidget(label, 2, 0);
    fieldsLayout()->addWidget(m_txMeasure, 2, 1, Qt::AlignLeft);
    fieldsLayout()->addWidget(m_txMeasureName, 2, 2);

    // The configured tab order names TxMeasure and TxMeasureName, so it is applied only after both
    // boxes have been created.
    applyTabOrder(config().tabOrder);
    // Enter in the measurement code box moves on to New (F1 is the box's own).
    enterMovesFocus(m_txMeasure, CmNew, Qt::TabFocusReason);
}

QWidget *ItemMasterWindow::afterNameBox() const
{
    return m_txMeasure;
}

QList<EntryCheck> ItemMasterWindow::entryChecks()
{
    QList<EntryCheck> checks = CodeNameMasterWindow::entryChecks();
    // An edit returns the base checks alone: storeRename writes only the name, so the measurement
    // is not needed then.
    if (editMode())
        return checks;
    // The code box is what the item stores; the name box beside it is free text.
    checks.append({[this] { return m_txMeasure->text().trimmed().isEmpty(); },
                   QStringLiteral("Please Select the Measurement.   "), MsgIcon::Critical,
                   [this] { m_txMeasure->setFocus(Qt::OtherFocusReason); }});
    return checks;
}

CodeNameEntry ItemMasterWindow::gatherEntry() const
{
    CodeNameEntry e = CodeNameMasterWindow::gatherEntry();
    // storeNew reads only the first entry of `more`, trimmed; an empty box stores an empty code.
    e.more = QStringList{m_txMeasure->text()};
    return e;
}

void ItemMasterWindow::TxMeasure_Lookup()
{
    m_txMeasure->lookUp();
}
