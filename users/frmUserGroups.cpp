/*
 * Builds the settings that turn a generic code-and-name master window into a user group editor,
 * with captions, validation messages, grid layout, tab order and a store factory, and opens that
 * window from them.
 */
#include "frmUserGroups.h"
#include "UserGroupStore.h"
#include "mdlVelmora.h"

CodeNameMasterConfig frmUserGroupsConfig()
{
    CodeNameMasterConfig c;
    c.windowName = QStringLiteral("frmUserGroups");
    c.caption = QStringLiteral("User Groups");
    c.title = QStringLiteral("User Groups");
    c.gridName = QStringLiteral("GrUser");
    c.nameHeading = QStringLiteral("User Group");
    // Evaluated on each call rather than once, so the key follows the current gUnitCode; unit "01"
    // gives "GRP_01".
    c.seriesKey = [] { return QStringLiteral("GRP_") + gUnitCode; };
    c.emptyNameMessage = QStringLiteral("Please enter the group name.   ");
    c.duplicateNewMessage = QStringLiteral("The Same user group already exists for this unit.   ");
    c.duplicateRenameMessage = QStringLiteral("User Group already exists for this unit.   ");
    // Only the name shows: the code column stays hidden.
    c.gridColumns = {{QStringLiteral("Code"), 0}, {QStringLiteral("User Group"), 6125, true}};
    c.clientArea = QSize(6540, 6000);
    c.colouredHeading = false;
    c.tabOrder = {QStringLiteral("TxCode"),  QStringLiteral("TxName"), QStringLiteral("CmNew"),
                  QStringLiteral("GrUser"),  QStringLiteral("CmEdit"), QStringLiteral("CmClose"),
                  QStringLiteral("CmCancel")};
    // Each call yields a new UserGroupStore owned by the caller's unique_ptr.
    c.store = [] { return std::make_unique<UserGroupStore>(); };
    return c;
}

CodeNameMasterWindow *newUserGroupsWindow(QWidget *parent)
{
    // The config is rebuilt per window, so windows share no config object.
    return new CodeNameMasterWindow(frmUserGroupsConfig(), parent);
}
