// The main window: caption bar with the two mini tool bars, the navigation bar on the left and
// one page at a time on the right; the commands of the tool bars and the navigation bar.
#pragma once

#include "GuiCapOutBar.h"
#include "GuiFrameWnd.h"
#include "GuiMiniSplitter.h"
#include "GuiMiniTool.h"
#include "GuiSplitterWnd.h"
#include "AtLine.h"
#include "LateSends.h"
#include "ModemAnswer.h"
#include "ModemCodes.h"
#include "SerialPort.h"
#include "SmsListing.h"
#include "SmsReading.h"
#include "WaitingSms.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CDeviceView;
class CGOut;
class CProgressDlg;

// Posted to the frame when a port change had to wait for an exchange with the modem to end.
#define WM_MODEM_RESTART (WM_APP + 0x102)

class CMainFrame : public CGuiFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    ~CMainFrame() override;

    CProgressDlg* m_pProgressDlg; // made at its first use, destroyed with the frame
    int m_bSending;               // an SMS is being sent; the poll waits
    CSerialPort m_Port;           // the modem's port; it closes, and its monitor thread ends, with the frame

    void ShowDeviceView();
    void ShowModemView();
    void ShowSyslogView();
    void ShowAboutView();
    CWnd* GetRightPage() const { return m_wndSplitter.GetPane(0, 1); }
    CDeviceView* GetDeviceView() const;
    CGOut* GetNavigationBar() const;

    // Waits the given time while the message loop goes on. An exchange with the modem that is
    // being called off does not wait; a program that is ending waits without handling messages.
    int Delay(DWORD dwMilliseconds);
    // Shows the pop-up with the text and a bar that fills in nTicks seconds (nShow nonzero), the
    // main window disabled meanwhile; or hides it again (nShow 0).
    void ShowProgress(CString strText, int nShow, int nTicks);

    // The modem link (MainFrmModem.cpp). Results: 0 success; -1 general failure; -2 port not
    // open or time-out; -3 an unexpected answer or a failed send. SendSms: 1 when the modem sent
    // a message then, but whether this one or an earlier one cannot be told.
    int InitSmsModem();
    int SendSms(const char* pszName, const char* pszPhone, const char* pszText);
    int SendSmsViaModem(const char* pszName, const char* pszPhone, const char* pszText);
    int PollSms();
    // Shows the device page and hands it one received message.
    virtual void DispatchSms(const CString& strSender, const CString& strTime, const CString& strMessage);
    int ReadLine(CString& strLine, int nTimeout);
    // Unsolicited codes ahead of the answer are passed over.
    int ReadLineExpect(CString& strLine, const char* pszExpected, int nTimeout);
    // -3 when an error answer comes first.
    int WaitForText(CString& strBuffer, const char* pszText, int nTimeout);
    BOOL IsExchangingWithModem() const { return m_nExchange != EXCHANGE_NONE; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Holds the frame, and so its pages, in place while a command runs: its waits and modal
    // boxes run the message loop, and a close that comes meanwhile is carried out once the last
    // command holding the frame has returned, never under it. Every command of the frame and
    // of the device page holds one, and so does every wait (Delay).
    class CBusyScope {
    public:
        explicit CBusyScope(CMainFrame* pFrame);
        ~CBusyScope();
        CBusyScope(const CBusyScope&) = delete;
        CBusyScope& operator=(const CBusyScope&) = delete;

    private:
        CMainFrame* m_pFrame;
    };
    // A close came during a command or an exchange and waits for its end.
    BOOL IsClosePending() const { return m_bCloseAfterExchange; }

protected:
    // One exchange with the modem at a time: start-up, a send or a poll; a send made during a
    // poll goes out between two of its commands. Every wait inside one runs the message loop, so
    // anything that could start another exchange, close the port or close the frame meanwhile
    // finds out here.
    enum Exchange { EXCHANGE_NONE, EXCHANGE_STARTUP, EXCHANGE_SEND, EXCHANGE_POLL };
    class CExchangeScope;
    // How the reading of a listing ended.
    enum ListingEnd { LISTING_COMPLETE, LISTING_REFUSED, LISTING_CUT, LISTING_UNANSWERED, LISTING_ENDLESS,
                      LISTING_INPUT_LOST };

    CMainFrame();
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL ShowPage(CRuntimeClass* pPageClass);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL LoginAtStartup();
    // Posts the close that waited, once no exchange or command holds the frame.
    void CloseWhenFree();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSysColorChange();
    afx_msg void OnColorStyleBlue() { OnColorStyle(GUISTYLE_2003); }
    afx_msg void OnColorStyleGrey() { OnColorStyle(GUISTYLE_XP); }
    void OnColorStyle(DWORD dwStyle);
    afx_msg void OnNewDevice();
    afx_msg void OnDeleteDevices();
    afx_msg void OnQueryStatus();
    afx_msg void OnSaveDevices();
    afx_msg void OnChangeUser();
    afx_msg void OnOpenWebPage();
    afx_msg void OnImportDevices();
    afx_msg void OnExportDevices();
    afx_msg void OnAppClose();
    // The modem link takes the port's bytes from its buffer; the notice of each needs no answer.
    afx_msg LRESULT OnSerialRxChar(WPARAM, LPARAM) { return 0; }
    afx_msg LRESULT OnModemRestart(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The longest listing, 128 messages of 160 characters with their headers (about 30 KB),
    // takes about 31 s at 9600 baud. A listing is given 120 s, near four times that, for a modem
    // that pauses between messages as it reads them from its SIM or a PC too busy to read them
    // as they come, and 64 KB, twice its bytes: a modem that goes on longer is not going to end
    // it. The time is not shortened with the other waits (ModemWait): what a listing takes is
    // the PC's work on every byte as much as the line's, and that does not shrink with the step.
    static const DWORD kListingTimeMs = 120000;
    // How often a message is read at one poll before it waits for the next: the others are read
    // first, and a line that stays noisy holds no poll up for long.
    static const int kReadsPerPoll = 3;

    // The modem link's own steps (MainFrmModem.cpp).
    static DWORD ModemStepSetting();
    DWORD ModemWait(DWORD dwMilliseconds) const { return dwMilliseconds * m_dwModemStep / 100; }
    BOOL IsExchangeCalledOff() const;
    BOOL IsWaitCalledOff() const;
    // A byte of the link's input, or FALSE after a step's wait, idle where nothing came.
    BOOL NextModemByte(char& ch, BOOL& bIdleStep);
    // The next byte of the modem's answer; FALSE once the budget is spent.
    BOOL TakeModemByte(char& ch, CReadBudget& budget);
    // Reads the answer of the command under way to its end.
    CModemAnswer::End ReadToEnd(CModemAnswer& answer);
    // A send made during a poll first reads the answer the poll waits for to its end.
    void FinishPollCommand();
    int WaitForTextWithin(CString& strBuffer, const char* pszText, CReadBudget& budget);
    // Moves what the port has received into the link's own input, which has room for a whole
    // listing: the modem is read whatever holds the exchange up meanwhile.
    void TakePortInput();
    int InputLossCount();
    void WriteModem(const char* pszText, int nLength = -1);
    // What waits unread answers nothing still to be asked: it is thrown away, and logged.
    void DiscardModemInput();
    void SetStatusText(LPCTSTR pszText);
    // The log's notice of lost lines, in its own pane; "" when lines are written again.
    void ShowLogNotice(LPCTSTR pszText);
    int StartModem(int nPort);
    BOOL ModemAnswersAte0();
    BOOL ModemEntersTextMode();
    BOOL ModemTakesTextMode();
    BOOL ModemGivesLengths();
    // A message the modem may still be waiting for the text of is cancelled (ESC).
    void EndTextEntry(int nTimeout);
    BOOL RestoreModemSetup();
    void ReportModemFailure(LPCTSTR pszText);
    int ModemTakesMessage(const char* pszName, const char* pszPhone, const char* pszText);
    int AwaitSendAnswer();
    // An answer that came outside a send's wait: logged as the send it shows sent, if any.
    // FALSE when it can be no send's that is looked for.
    BOOL CreditLateAnswer(int nReference);
    void ReportLateSends(const std::vector<CLateSends::Sent>& sent);
    void ReportSendResult(const char* pszName, const char* pszPhone, int nResult);
    void OnPollTimer();
    BOOL IsModalLoopRunning() const;
    ListingEnd ReadListing(CSmsListing& listing);
    // Reads the lines of an answer, blank ones too, into take until it returns FALSE (0), the
    // modem falls silent (-2) or falls silent in the middle of a line (-3), or the bound is
    // spent (-4). nLines counts the lines that were not blank.
    int ReadAnswer(const CModemAnswer::Take& take, const std::function<BOOL()>& awaitsSilence,
                   const CListingBound& bound, int& nLines);
    // Reads the messages a listing in doubt names, one by one (AT+CMGR); those read are added.
    ListingEnd ReadNamedMessages(const std::vector<NamedSms>& named, std::vector<SmsEntry>& messages);
    // nFailure is set where the read failed as a listing fails.
    CSmsReading::Outcome ReadNamedMessage(const NamedSms& sms, SmsEntry& message, ListingEnd& nFailure);
    void KeepUnreadable(const std::vector<SmsEntry>& unreadable);
    CSmsReading::Outcome ReadMessageOnce(CSmsReading& reading, ListingEnd& nFailure);
    BOOL IsAgreeable(const CSmsReading& reading) const;
    void ReportUnreadable(const NamedSms& named, const CSmsReading& reading);
    void ReportPollFailure(ListingEnd nEnd, const std::string& refusal);
    void ReportModemBack();
    void DispatchListing(const std::vector<SmsEntry>& entries);
    std::vector<SmsEntry> NotHandledBefore(const std::vector<SmsEntry>& messages) const;
    void DeleteMessages(const std::vector<SmsEntry>& entries);
    void KeepUndeleted(const SmsEntry& entry);
    enum DeleteAnswer { DELETE_DONE, DELETE_REFUSED, DELETE_UNANSWERED };
    DeleteAnswer DeleteMessage(int nIndex, std::string& refusal);

    Exchange m_nExchange;
    BOOL m_bCallOffAllowed;       // the exchange may end early when the frame closes
    BOOL m_bCloseAfterExchange;   // a close came during an exchange and is carried out after it
    BOOL m_bRestartAfterExchange; // so is a change of the modem's port
    BOOL m_bProgramEnding;        // the message loop has been told to quit
    int m_nBusy;                  // commands and waits holding the frame (CBusyScope)
    DWORD m_dwModemStep;          // the idle step of the modem's reads, normally 100 ms
    DWORD m_dwListingTimeMs;      // how long a listing may go on: kListingTimeMs (tests shorten it)
    std::deque<char> m_modemInput; // taken from the port, not yet read
    // The answer being read, while its reader waits for it: it lives on that reader's stack,
    // below everything the reader's waits run, and is let go before the reader returns.
    CModemAnswer* m_pAnswerUnderWay;
    int m_nInputDropped;          // times m_modemInput was full and bytes were dropped
    BOOL m_bModemSetupLost;       // a poll failed: the start-up sequence runs again before the next
    BOOL m_bPollFailureReported;  // and it was told, once until a listing comes whole again
    std::vector<SmsEntry> m_unreadable; // messages whose header could not be read, as the listing named them
    CWaitingSms m_waiting;        // messages not yet read with certainty
    CModemCodes m_codes;          // the lines the modem sends of its own accord
    std::vector<SmsEntry> m_undeleted; // messages handled whose delete the modem has not confirmed
    CLateSends m_lateSends;       // sends whose answer may still come, and answers not yet placed

    CGuiMiniTool m_wndToolLeft;
    CGuiMiniTool m_wndToolRight;
    CGuiMiniSplitter m_wndMiniSplitter;
    GuiCapOutBar m_wndCapBar;
    CGuiSplitterWnd m_wndSplitter;
};
