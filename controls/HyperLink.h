// A static text of a dialog that acts as a link: drawn in the link colours, underlined,
// fitted to its text, with a hand cursor and a tooltip naming its address; a click opens
// the address in the program the desktop associates with it.
//
// The launcher is the class-wide part: it opens an address and words a failure, and
// needs no link at all.
#pragma once

#include <QFont>
#include <QString>
#include <optional>

#include "platform/dialogs/GdiObjects.h"
#include "platform/dialogs/Static.h"
#include "platform/dialogs/ToolTipCtrl.h"
#include "platform/shell/ShellCodes.h"
#include "registry/RegistryTypes.h"

class CHyperLink : public CStatic {
public:
    CHyperLink();
    ~CHyperLink() override;

    // Each setter that changes the window's look acts on the window only once there is
    // one; before that it stores its value for the attach hook.
    void SetAddress(QString strAddress);
    QString GetAddress() const { return m_strAddress; }

    // A hover colour of -1 takes the system highlight colour of this moment.
    void SetStateColors(COLORREF crNormal, COLORREF crVisited, COLORREF crHover = COLORREF(-1));
    COLORREF GetNormalColor() const { return m_crNormal; }
    COLORREF GetVisitedColor() const { return m_crVisited; }
    COLORREF GetHoverColor() const { return m_crHover; }

    void SetVisitedState(bool bVisited = true);
    bool GetVisitedState() const { return m_bWasVisited; }

    // Null asks for the default hand cursor again; it does not switch the cursor off.
    void SetHandCursor(HCURSOR hCursor);
    HCURSOR GetHandCursor() const { return m_hHandCursor; }

    // Changes the font only: the window keeps its size.
    void SetUnderlined(bool bUnderlined);
    bool GetUnderlined() const { return m_bUnderlined; }

    void SetFitToText(bool bFit);
    bool GetFitToText() const { return m_bFitToText; }

    bool IsHovering() const { return m_bHover; }
    // The tooltip's text for the control, empty before the control is attached.
    QString GetTipText() const;

    // The launcher.
    static constexpr int kValueBufferSize = 260;
    static constexpr int kCommandBufferSize = 2 * kValueBufferSize;

    static UINT OpenAddress(const QString& strAddress, int nShowCmd);
    static DWORD ReadKeyDefault(HKEY hKeyRoot, const char* pszSubKey, char* pszBuffer);
    static void ShowOpenError(UINT nCode);
    static QString BuildOpenCommand(const QString& strTemplate, const QString& strAddress);
    static QString OpenErrorText(UINT nCode);
    // The open command's template up to its marker, without the marker and what follows
    // it; the whole template when it has none.
    static QString CommandBeforeMarker(const QString& strTemplate);

protected:
    void PreSubclassWindow() override;
    bool PreTranslateMessage(QEvent* pEvent) override;
    void OnMouseMove(Qt::MouseButtons buttons, const QPoint& point) override;
    bool OnSetCursor() override;
    void OnClicked() override;
    QColor CtlColor() override;
    void OnCancelMode() override;

private:
    void ResizeToText();
    void LoadHandCursor();

    COLORREF m_crNormal;
    COLORREF m_crVisited;
    COLORREF m_crHover;
    bool m_bHover = false;
    bool m_bWasVisited = false;
    bool m_bUnderlined = true;
    bool m_bFitToText = true;
    QString m_strAddress;
    std::optional<QFont> m_fontLink;
    HCURSOR m_hHandCursor = nullptr;
    CToolTipCtrl m_tip;
};
