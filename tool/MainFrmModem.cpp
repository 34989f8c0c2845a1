// The frame's link to the GSM modem: AT commands in SMS text mode over the modem's serial port.
// It brings the modem up, sends one SMS at a time, and every 5 seconds lists the messages the
// modem holds, hands each to the device page and deletes it from the modem.
//
// All of it runs on the GUI thread. The port's monitor thread fills the port's read buffer; the
// link moves the bytes into an input of its own, takes them out one at a time and, whenever
// none is waiting, waits one idle step in Delay, which keeps the message loop running, and
// counts an empty read when nothing came meanwhile. A time-out of t allows t/10 empty reads;
// bytes that arrive do not count, unless they come without a pause for longer than the
// time-out would have lasted. A listing as a whole is bounded by time on the clock and by
// bytes.
//
// Because the message loop runs inside every exchange, timers, commands and window messages
// are handled in the middle of one. So: one exchange at a time (start-up, send or poll), but
// for a send made during a poll, which goes out between two of the poll's commands, the poll
// going on after it (FinishPollCommand); a send that comes during a start-up or another send
// fails cleanly; a port change and a close wait for the end of the exchange; a poll never
// starts inside an exchange or a modal loop. And while an exchange is under way
// every wait and a timer keep moving the port's bytes into the link's input, so that a
// command's own wait or message box holding the exchange up loses nothing the modem sends
// meanwhile; a listing during which bytes were lost all the same is neither handled nor
// deleted.
//
// Before a command is written, whatever waits unread is thrown away (and logged, unless the
// tool asked for it): no exchange takes an earlier one's late answers. A send's answer that
// comes after its wait is that send's, wherever it comes, and never taken for the answer of a
// later send unless its reference tells (LateSends.h). An error answer ends a wait at once.
// A poll that fails is told once, and the start-up sequence runs again before the next one: a
// modem that restarted comes back in PDU mode with its echo on. A listing that cannot be trusted
// from some entry on (CSmsListing) is no failure: the messages it names from there are read one
// by one (AT+CMGR), each answer holding one message only. A message is handled, and deleted,
// only once what is handled is certainly its text; one that cannot be read so waits in the modem
// for a later poll, never holding up the others.
//
// A message whose text the modem waits for is never left open: a send called off before its
// text cancels it with ESC, and so does the start-up, for a modem left waiting by anything
// else. What the tool writes next would otherwise become that message's text.
#include "MainFrm.h"

#include "AtLine.h"
#include "DeviceView.h"
#include "Log.h"
#include "ProgressDlg.h"
#include "resource.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace {

const char kOk[] = "OK\r\n";
// Ctrl-Z ends a message the modem may still be waiting for; the CR ends an empty command.
const char kEndMessage[] = "\x1A\r";
// ESC cancels it: nothing is sent. The CR ends a line of the ESC's own, for a modem that keeps
// an ESC in its command line when it waits for no text: the next command would otherwise come
// with the ESC in front and not be understood.
const char kCancelMessage[] = "\x1B\r";
const UINT kPollPeriod = 5000;
// A listing's bytes: twice those of the longest (see kListingTimeMs).
const long kListingBytes = 64 * 1024;
// One message's answer: its header and the longest text, even written out in hexadecimal digits,
// with room to spare.
const long kMessageBytes = 4 * 1024;
// How reading an answer's lines ended (ReadAnswer).
enum { kAnswerTaken = 0, kAnswerSilent = -2, kAnswerCutInALine = -3, kAnswerBoundSpent = -4 };
// A send's answer that did not come in its 50 s is looked for 100 s more: a modem gives up on
// the network at the latest 120 s after the text and answers then.
const DWORD kLateAnswerMs = 100000;
// SendSms's results.
const int kSent = 0;
const int kSentUnsure = 1; // the modem sent a message then, this one or an earlier one
const int kSendFailed = -3;
// The modem answers an ESC at once when it was waiting for a text, and not at all otherwise:
// the start-up does not wait long for an answer that will mostly not come. A send called off
// at the prompt waits longer: the ESC must be out before a frame that closes closes the port.
const int kStartUpCancelWait = 50;
const int kSendCancelWait = 100;
// The link's input holds a whole listing with room to spare.
const size_t kInputLimit = 64 * 1024;
// The refusal of a place that holds no message.
const char kNotHeld[] = "+CMS ERROR: 321";
// The answer to a delete: a modem writing to its SIM may take a while.
const int kDeleteTimeout = 1000;
// Messages handled whose delete the modem did not confirm, kept until it does: more than a SIM
// holds.
const size_t kMostUndeleted = 256;

// The same message: where it is stored, whom from, when, and its text.
bool IsSameMessage(const SmsEntry& a, const SmsEntry& b)
{
    return IsNamedAlike(a, b) && a.message == b.message;
}

// Every modal window of the program is a dialog box: message boxes, file dialogs and the
// program's own dialogs. The progress pop-up is the one dialog that is not modal.
struct ModalSearch {
    HWND hNotModal;
    BOOL bFound;
};

BOOL CALLBACK FindModalDialog(HWND hWnd, LPARAM lParam)
{
    ModalSearch* pSearch = reinterpret_cast<ModalSearch*>(lParam);
    char className[16] = "";
    ::GetClassNameA(hWnd, className, sizeof className);
    if (hWnd != pSearch->hNotModal && ::IsWindowVisible(hWnd) && strcmp(className, "#32770") == 0) {
        pSearch->bFound = TRUE;
        return FALSE;
    }
    return TRUE;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// One exchange at a time.

// Marks an exchange from its first byte to its last. A send made during a poll has its scope
// inside the poll's, and gives the poll back its marks at its end: the poll's kind, whether it
// may be called off, the input timer that goes on for it. At the end of the outermost scope, a
// close or a port change that came meanwhile is carried out, through the message loop, once the
// exchange is off the stack.
class CMainFrame::CExchangeScope {
public:
    CExchangeScope(CMainFrame* pFrame, Exchange nKind)
        : m_pFrame(pFrame), m_nOuter(pFrame->m_nExchange), m_bOuterCallOffAllowed(pFrame->m_bCallOffAllowed)
    {
        m_pFrame->m_nExchange = nKind;
        m_pFrame->m_bCallOffAllowed = TRUE;
        if (m_nOuter == EXCHANGE_NONE)
            m_pFrame->SetTimer(TIMER_MODEM_INPUT, m_pFrame->m_dwModemStep, NULL);
    }
    ~CExchangeScope()
    {
        m_pFrame->m_nExchange = m_nOuter;
        m_pFrame->m_bCallOffAllowed = m_bOuterCallOffAllowed;
        if (m_nOuter != EXCHANGE_NONE)
            return;
        m_pFrame->KillTimer(TIMER_MODEM_INPUT);
        m_pFrame->CloseWhenFree();
        if (m_pFrame->m_bRestartAfterExchange) {
            m_pFrame->m_bRestartAfterExchange = FALSE;
            m_pFrame->PostMessage(WM_MODEM_RESTART);
        }
    }

private:
    CMainFrame* m_pFrame;
    Exchange m_nOuter;
    BOOL m_bOuterCallOffAllowed;
};

// A frame that is closing, or a program that is ending, does not wait for the modem: the
// exchange ends at its next read. Not while a poll deletes what it has handled, though: those
// messages must go, or they would be handled again at the next start.
BOOL CMainFrame::IsExchangeCalledOff() const
{
    return IsExchangingWithModem() && m_bCallOffAllowed && (m_bCloseAfterExchange || m_bProgramEnding);
}

CMainFrame::CBusyScope::CBusyScope(CMainFrame* pFrame) : m_pFrame(pFrame)
{
    if (m_pFrame != NULL)
        ++m_pFrame->m_nBusy;
}

CMainFrame::CBusyScope::~CBusyScope()
{
    if (m_pFrame == NULL)
        return;
    --m_pFrame->m_nBusy;
    m_pFrame->CloseWhenFree();
}

// The close goes through the message loop, so the command that held the frame is off the stack
// when the frame goes.
void CMainFrame::CloseWhenFree()
{
    if (m_bCloseAfterExchange && m_nBusy == 0 && !IsExchangingWithModem()) {
        m_bCloseAfterExchange = FALSE;
        PostMessage(WM_CLOSE);
    }
}

void CMainFrame::OnClose()
{
    if (IsExchangingWithModem() || m_nBusy > 0) {
        m_bCloseAfterExchange = TRUE;
        return;
    }
    CGuiFrameWnd::OnClose();
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CBusyScope busy(this);
    return CGuiFrameWnd::OnCommand(wParam, lParam);
}

void CMainFrame::OnDestroy()
{
    if (m_pProgressDlg != NULL) {
        m_pProgressDlg->DestroyWindow();
        delete m_pProgressDlg;
        m_pProgressDlg = NULL;
    }
    CGuiFrameWnd::OnDestroy();
}

LRESULT CMainFrame::OnModemRestart(WPARAM, LPARAM)
{
    InitSmsModem();
    return 0;
}

// Tests shorten the modem's waits: MARQTEL_MODEM_STEP_MS sets the idle step of the reads (1 to
// 100 ms), and the other waits of the dialogue shrink with it. Nothing sets it for the program.
DWORD CMainFrame::ModemStepSetting()
{
    char value[16] = "";
    DWORD nLength = ::GetEnvironmentVariableA("MARQTEL_MODEM_STEP_MS", value, sizeof value);
    int nStep = nLength > 0 && nLength < sizeof value ? atoi(value) : 0;
    return nStep >= 1 && nStep <= 100 ? (DWORD)nStep : 100;
}

// A wait outside an exchange ends when the frame is to close: the close waits for it.
int CMainFrame::Delay(DWORD dwMilliseconds)
{
    CBusyScope busy(this);
    DWORD dwStart = ::GetTickCount();
    for (;;) {
        if (IsExchangeCalledOff() || IsWaitCalledOff())
            return 0;
        // The port is read on in a command's own wait during an exchange, beside the timer that
        // does it in modal loops: a window that keeps asking to be painted holds timers back.
        if (IsExchangingWithModem())
            TakePortInput();
        DWORD dwElapsed = ::GetTickCount() - dwStart;
        if (dwElapsed > dwMilliseconds)
            return 0;
        if (m_bProgramEnding) {
            // No more messages are handled; an exchange that must finish still gives the modem
            // its time.
            if (!IsExchangingWithModem())
                return 0;
            ::Sleep(dwMilliseconds - dwElapsed + 1);
            continue;
        }
        // The wait sleeps until a message comes or the time is up: waiting for the next message
        // alone would hold the caller for as long as the queue stays quiet.
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, dwMilliseconds - dwElapsed + 1, QS_ALLINPUT);
        // A window that keeps asking to be painted must not hold the wait past its time either.
        MSG msg;
        while (::GetTickCount() - dwStart <= dwMilliseconds && ::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            if (!AfxPumpMessage()) {
                m_bProgramEnding = TRUE;
                break;
            }
            if (IsExchangeCalledOff() || IsWaitCalledOff())
                return 0;
        }
    }
}

BOOL CMainFrame::IsWaitCalledOff() const
{
    return !IsExchangingWithModem() && m_bCloseAfterExchange;
}

// ---------------------------------------------------------------------------------------------
// Reading and writing.

void CMainFrame::TakePortInput()
{
    if (!m_Port.IsOpen())
        return;
    char chunk[256];
    for (int nTaken; (nTaken = m_Port.ReadFromPort(chunk, sizeof chunk)) > 0;) {
        size_t nRoom = kInputLimit - std::min(kInputLimit, m_modemInput.size());
        if ((size_t)nTaken > nRoom)
            ++m_nInputDropped;
        m_modemInput.insert(m_modemInput.end(), chunk, chunk + std::min((size_t)nTaken, nRoom));
    }
}

// Bytes the link never saw: lost by the port's driver (an overrun it tells of) or dropped by the
// link's full input. The port's full buffer loses none: the line waits.
int CMainFrame::InputLossCount()
{
    return m_Port.GetReadOverflows() + m_nInputDropped;
}

// One byte of the link's input, or none after a step's wait. The port is asked only once the
// bytes already taken are read: each time it is asked costs the port's lock, which is dear beside
// reading one byte from the link's input. A step counts as idle (bIdleStep) only when nothing came
// during it: bytes that trickle in (a busy PC, the port's thread slowed down) are no silence of
// the modem's.
BOOL CMainFrame::NextModemByte(char& ch, BOOL& bIdleStep)
{
    bIdleStep = FALSE;
    if (m_modemInput.empty())
        TakePortInput();
    if (!m_modemInput.empty()) {
        ch = m_modemInput.front();
        m_modemInput.pop_front();
        return TRUE;
    }
    Delay(m_dwModemStep);
    TakePortInput();
    bIdleStep = m_modemInput.empty();
    return FALSE;
}

// The bytes of a wait that no send takes on (the send's own waits for its prompt and answer).
BOOL CMainFrame::TakeModemByte(char& ch, CReadBudget& budget)
{
    while (!budget.IsSpent() && !IsExchangeCalledOff()) {
        BOOL bIdleStep = FALSE;
        if (NextModemByte(ch, bIdleStep)) {
            budget.SpendByte();
            return TRUE;
        }
        if (bIdleStep)
            budget.SpendEmptyRead();
    }
    return FALSE;
}

// The answer is known as the one under way while it is read, so that a send made during one of
// the waits can read it to its end (FinishPollCommand): the wait then returns to find it over,
// and takes no byte that came after it.
CModemAnswer::End CMainFrame::ReadToEnd(CModemAnswer& answer)
{
    CModemAnswer* pOuter = m_pAnswerUnderWay;
    m_pAnswerUnderWay = &answer;
    while (!answer.IsOver()) {
        if (IsExchangeCalledOff()) {
            answer.CallOff();
            break;
        }
        if (answer.EndIfSpent(::GetTickCount()))
            break;
        char ch = 0;
        BOOL bIdleStep = FALSE;
        if (NextModemByte(ch, bIdleStep))
            answer.TakeByte(ch);
        else if (bIdleStep && !answer.IsOver())
            answer.TakeIdleStep();
    }
    m_pAnswerUnderWay = pOuter;
    return answer.GetEnd();
}

int CMainFrame::ReadLine(CString& strLine, int nTimeout)
{
    std::string first;
    CModemAnswer answer([&](const std::string& line) {
        first = line;
        return false;
    }, CModemAnswer::NeverRenews, CReadBudget(nTimeout / 10), false);
    BOOL bTaken = ReadToEnd(answer) == CModemAnswer::kTaken;
    strLine = (bTaken ? first : answer.PartialLine()).c_str();
    return bTaken ? 0 : -2;
}

// The time-out covers the codes passed over too, and the late answers of earlier sends.
int CMainFrame::ReadLineExpect(CString& strLine, const char* pszExpected, int nTimeout)
{
    std::string first;
    CModemAnswer answer([&](const std::string& line) {
        int nReference = -1;
        if (IsUnsolicitedCode(line) || (ParseSendAnswer(line, nReference) && CreditLateAnswer(nReference)))
            return true;
        first = line;
        return false;
    }, CModemAnswer::NeverRenews, CReadBudget(nTimeout / 10), false);
    if (ReadToEnd(answer) != CModemAnswer::kTaken) {
        strLine = answer.PartialLine().c_str();
        return -2;
    }
    strLine = first.c_str();
    return first.compare(0, strlen(pszExpected), pszExpected) == 0 ? 0 : -3;
}

int CMainFrame::WaitForText(CString& strBuffer, const char* pszText, int nTimeout)
{
    CReadBudget budget(nTimeout / 10);
    return WaitForTextWithin(strBuffer, pszText, budget);
}

int CMainFrame::WaitForTextWithin(CString& strBuffer, const char* pszText, CReadBudget& budget)
{
    CAtLine text, line;
    char ch = 0;
    int nResult = -2;
    while (TakeModemByte(ch, budget)) {
        if (text.AddAndFind(ch, pszText)) {
            nResult = 0;
            break;
        }
        if (line.AddToLine(ch)) {
            if (IsErrorAnswer(line.Text())) {
                nResult = -3;
                break;
            }
            int nReference = -1;
            if (ParseSendAnswer(line.Text(), nReference))
                CreditLateAnswer(nReference);
            line.Clear();
        }
    }
    strBuffer = text.Text().c_str();
    return nResult;
}

void CMainFrame::WriteModem(const char* pszText, int nLength)
{
    if (m_Port.IsOpen())
        m_Port.WriteToPort(pszText, nLength);
}

// A late answer to an earlier command, a message the modem sent all the same, the noise of a
// restart: the log says what the modem did. The codes it sends of its own accord are not told,
// nor the ends of answers the tool asked for; a late send's answer is told as that send's. Every
// line of it came outside an answer: it is noted as the modem's own (CModemCodes).
void CMainFrame::DiscardModemInput()
{
    TakePortInput();
    std::string unread(m_modemInput.begin(), m_modemInput.end());
    m_modemInput.clear();
    CAtLine line;
    for (char ch : unread) {
        if (line.AddToRawLine(ch)) {
            m_codes.SeenOutsideAnswer(line.Text());
            line.Clear();
        }
    }
    std::string description;
    if (m_lateSends.IsAnyOwed(::GetTickCount())) {
        for (int nReference : TakeSendAnswers(unread))
            if (!CreditLateAnswer(nReference))
                description += nReference < 0 ? "[+CMGS:]" : "[+CMGS: " + std::to_string(nReference) + "]";
    }
    description += DescribeDiscardedInput(unread);
    if (!description.empty())
        WriteLog(LOG_INFO, NULL, NULL, "丢弃短信模块未读的应答%s", description.c_str());
}

// The message a modem waits for the text of is cancelled, and the modem's answer to that is
// taken, so that no later reading takes it for its own. A modem that was waiting for nothing
// answers nothing, or an error to the line of the ESC alone.
void CMainFrame::EndTextEntry(int nTimeout)
{
    WriteModem(kCancelMessage, 2);
    CModemAnswer answer([&](const std::string& line) {
        int nReference = -1;
        if (ParseSendAnswer(line, nReference)) {
            CreditLateAnswer(nReference);
            return true;
        }
        return line != kOk && !IsErrorAnswer(line);
    }, CModemAnswer::NeverRenews, CReadBudget(nTimeout / 10), false);
    ReadToEnd(answer);
}

void CMainFrame::SetStatusText(LPCTSTR pszText)
{
    if (m_wndStatusBar.m_hWnd != NULL)
        m_wndStatusBar.SetPaneText(0, pszText, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Start-up.

int CMainFrame::InitSmsModem()
{
    // The exchange under way still reads the port; the new port is taken when it has ended.
    if (IsExchangingWithModem()) {
        m_bRestartAfterExchange = TRUE;
        return 0;
    }
    KillTimer(TIMER_SMS_POLL);
    int nPort = (int)AfxGetApp()->GetProfileInt("MODEM", "PORT", 1);
    m_bModemSetupLost = FALSE;
    m_bPollFailureReported = FALSE;
    if (nPort == -1) {
        // A port opened before is let go, so that nothing goes out through it any more.
        m_Port.ClosePort();
        m_modemInput.clear();
        SetStatusText("没有短信模块!");
        WriteLog(LOG_INFO, NULL, NULL, "没有短信模块!");
        return 0;
    }
    CExchangeScope exchange(this, EXCHANGE_STARTUP);
    return StartModem(nPort);
}

int CMainFrame::StartModem(int nPort)
{
    CString strText;
    strText.Format("初始化短信模块(串口[COM%d])...", nPort);
    SetStatusText(strText);
    WriteLog(LOG_INFO, NULL, NULL, "%s", (LPCTSTR)strText);
    ShowProgress(strText, 1, 5);

    if (!m_Port.InitPort(this, nPort, 9600, 'N', 8, 1, 0, 0, 10240, 512)) {
        ShowProgress("", 0, 0);
        strText.Format("打开串口[COM%d]失败!", nPort);
        ReportModemFailure(strText);
        return -1;
    }
    m_Port.StartMonitoring();
    m_modemInput.clear(); // what came on the port before
    m_lateSends.ForgetReferences(); // another modem, or one that restarted
    BOOL bReady = ModemAnswersAte0() && ModemEntersTextMode();
    ShowProgress("", 0, 0);
    // A modem that failed keeps its port, open and monitored, but is not polled.
    if (!bReady) {
        ReportModemFailure("初始化短信模块失败! 请检查串口线和SIM卡!");
        return -1;
    }
    SetTimer(TIMER_SMS_POLL, kPollPeriod, NULL);
    SetStatusText("短信模块就绪");
    WriteLog(LOG_INFO, NULL, NULL, "短信模块就绪");
    return 0;
}

// A message begun before (by a program that crashed, a PC that lost power) is cancelled first.
// The modem may still echo what it is sent, or wait for the end of a message begun all the
// same: the first ATE0 may then go unanswered. Ctrl-Z ends such a message; the second ATE0
// must answer, at the latest with the second line that follows it (the first may be its own
// echo). The wait after Ctrl-Z lets the answer to such a message come, and go with what is
// discarded.
BOOL CMainFrame::ModemAnswersAte0()
{
    CString strLine;
    DiscardModemInput();
    EndTextEntry(kStartUpCancelWait);
    if (IsExchangeCalledOff())
        return FALSE;
    WriteModem("ATE0\r\n");
    if (ReadLineExpect(strLine, kOk, 100) != 0) {
        if (IsExchangeCalledOff())
            return FALSE;
        WriteModem(kEndMessage, 2);
        Delay(ModemWait(3000));
    }
    if (IsExchangeCalledOff())
        return FALSE;
    DiscardModemInput();
    WriteModem("ATE0\r\n");
    return ReadLineExpect(strLine, kOk, 100) == 0 || ReadLineExpect(strLine, kOk, 100) == 0;
}

BOOL CMainFrame::ModemEntersTextMode()
{
    ShowProgress("检测到短信模块! 正在初始化...", 1, 10);
    BOOL bTextMode = ModemTakesTextMode();
    if (bTextMode)
        ModemGivesLengths();
    ShowProgress(bTextMode ? "短信模块初始化完成" : "短信模块初始化失败!", 1, 0);
    return bTextMode;
}

BOOL CMainFrame::ModemTakesTextMode()
{
    if (IsExchangeCalledOff())
        return FALSE;
    WriteModem("AT+CMGF=1\r");
    CString strLine;
    return ReadLineExpect(strLine, kOk, 200) == 0;
}

// The modem is asked to give each listed text's length in its header, so that no text can pass
// for a header of its own. A modem that does not know the command, or takes it and gives none,
// works all the same: where its listing shows no lengths, its messages are read one by one.
BOOL CMainFrame::ModemGivesLengths()
{
    if (IsExchangeCalledOff())
        return FALSE;
    DiscardModemInput();
    WriteModem("AT+CSDH=1\r");
    CString strLine;
    return ReadLineExpect(strLine, kOk, 100) == 0;
}

// The start-up sequence again, without pop-up or message box, after a poll failed: the modem
// may have restarted.
BOOL CMainFrame::RestoreModemSetup()
{
    m_lateSends.ForgetReferences();
    if (!ModemAnswersAte0() || !ModemTakesTextMode())
        return FALSE;
    ModemGivesLengths();
    if (IsExchangeCalledOff())
        return FALSE;
    m_bModemSetupLost = FALSE;
    return TRUE;
}

// Failures are logged, shown in the status bar and told in a message box; the box is left out
// when the frame is closing.
void CMainFrame::ReportModemFailure(LPCTSTR pszText)
{
    WriteLog(LOG_FAILURE, NULL, NULL, "%s", pszText);
    SetStatusText(pszText);
    if (!IsExchangeCalledOff())
        MessageBox(pszText, NULL, MB_OK);
}

// ---------------------------------------------------------------------------------------------
// Sending.

int CMainFrame::SendSms(const char* pszName, const char* pszPhone, const char* pszText)
{
    return SendSmsViaModem(pszName, pszPhone, pszText);
}

int CMainFrame::SendSmsViaModem(const char* pszName, const char* pszPhone, const char* pszText)
{
    pszName = pszName != NULL ? pszName : "";
    pszPhone = pszPhone != NULL ? pszPhone : "";
    pszText = pszText != NULL ? pszText : "";
    if (!m_Port.IsOpen())
        return -2;
    // Nothing reaches the port when the number or the text would make the modem run commands of
    // its own, nor in the middle of a start-up or of another send: their pop-up keeps the user
    // out of the frame, and only a program's own path comes here then.
    BOOL bOtherExchange = IsExchangingWithModem() && m_nExchange != EXCHANGE_POLL;
    if (bOtherExchange || !IsDialableNumber(pszPhone) || !IsSendableText(pszText)) {
        ReportSendResult(pszName, pszPhone, kSendFailed);
        return kSendFailed;
    }

    m_bSending = 1;
    CString strStatus;
    strStatus.Format("正在发送短信到[%s,%s]...", pszName, pszPhone);
    SetStatusText(strStatus);
    WriteLog(LOG_INFO, pszName, pszPhone, "正在发送短信[%s]", pszText);
    ShowProgress(strStatus, 1, 15);
    FinishPollCommand();
    int nResult = kSendFailed;
    {
        CExchangeScope exchange(this, EXCHANGE_SEND);
        nResult = ModemTakesMessage(pszName, pszPhone, pszText);
    }
    ShowProgress("", 0, 0);
    m_bSending = 0;
    ReportSendResult(pszName, pszPhone, nResult);
    return nResult;
}

// A send made while a poll waits for the modem goes out between two of the poll's commands. The
// poll's wait runs the message loop, so the send runs above the poll on the stack: the poll
// cannot move on until the send has returned, and the send must not write before the poll's
// command under way has its whole answer, or that answer would be thrown away, or taken for the
// send's. So the send reads that answer to its end first, for the poll: everything the reading
// needs between two bytes (its partial line, time-out, bound and the poll's reader of the lines)
// is in the answer under way (CModemAnswer), none of it on the poll's stack. When the send has
// returned, the poll's wait finds its answer over and the poll goes on with its next command, its
// exchange marks given back by the send's scope. A poll that waits for no answer (it handles the
// messages it read, or lets a cancelled message go) lets the send go at once.
void CMainFrame::FinishPollCommand()
{
    if (m_nExchange == EXCHANGE_POLL && m_pAnswerUnderWay != NULL)
        ReadToEnd(*m_pAnswerUnderWay);
}

// One attempt, no retry. The text goes out after the "> " prompt, or after the prompt's wait
// when none came. A refusal ends the send at once. A close calls the send off until the text
// has gone out: the message the modem may be waiting for is cancelled and nothing else is
// written. From then on the modem is sending it, and its answer is waited for.
int CMainFrame::ModemTakesMessage(const char* pszName, const char* pszPhone, const char* pszText)
{
    CString strLine;
    DiscardModemInput();
    WriteModem("ATE0\r\n");
    if (ReadLineExpect(strLine, kOk, 1000) != 0) {
        if (IsExchangeCalledOff())
            return kSendFailed;
        // A message the modem was left waiting for goes out with its own number.
        WriteModem(kEndMessage, 2);
        m_lateSends.ForgetReferences();
        Delay(ModemWait(1000));
    }
    if (IsExchangeCalledOff())
        return kSendFailed;
    CString strCommand = CString("AT+CMGS=") + pszPhone + "\r";
    CString strBody = CString(pszText) + "\x1A\r\n";
    DiscardModemInput();
    WriteModem(strCommand);
    if (WaitForText(strLine, "> ", 1000) == -3 || IsExchangeCalledOff()) {
        // The refusal may have been an earlier send's, with this one's prompt still to come.
        m_bCallOffAllowed = FALSE;
        EndTextEntry(kSendCancelWait);
        return kSendFailed;
    }
    WriteModem(strBody);
    m_bCallOffAllowed = FALSE;
    m_lateSends.TextTaken(pszName, pszPhone);
    return AwaitSendAnswer();
}

// "+CMGS: " tells that the modem sent a message, then "OK" follows the rest of that line (the
// message reference), which the first test reads. An answer that may be an earlier send's
// does not end the wait: what follows tells (a second answer, a refusal), and the wait goes
// on, its time counted from the text. A refusal is the send's own. A send whose wait ends
// without an answer, or unsure, is looked for still.
int CMainFrame::AwaitSendAnswer()
{
    CReadBudget budget(5000 / 10);
    CString strLine;
    while (!m_lateSends.IsWaitingSendAnswered()) {
        int nFound = WaitForTextWithin(strLine, "+CMGS: ", budget);
        if (nFound == -3) {
            std::vector<CLateSends::Sent> sent;
            m_lateSends.WaitingSendRefused(sent);
            ReportLateSends(sent);
            return kSendFailed;
        }
        if (nFound != 0) {
            CLateSends::WaitEnd nEnd = m_lateSends.WaitEnded(::GetTickCount() + ModemWait(kLateAnswerMs));
            return nEnd == CLateSends::ANSWERED ? kSent : nEnd == CLateSends::UNSURE ? kSentUnsure : kSendFailed;
        }
        int nFirstTest = ReadLineExpect(strLine, kOk, 10000);
        int nReference = -1;
        if (nFirstTest == -3)
            ParseSendAnswer("+CMGS: " + std::string((LPCTSTR)strLine), nReference);
        std::vector<CLateSends::Sent> sent;
        m_lateSends.TakeAnswer(nReference, ::GetTickCount(), sent);
        ReportLateSends(sent);
        if (m_lateSends.IsWaitingSendAnswered()) {
            BOOL bOk = nFirstTest == 0 || ReadLineExpect(strLine, kOk, 1000) == 0;
            m_lateSends.WaitEnded(::GetTickCount() + ModemWait(kLateAnswerMs));
            return bOk ? kSent : kSendFailed;
        }
        // Its OK follows; the wait for "+CMGS: " passes over it.
    }
    // Placed by an answer read as a line of its own (while an OK was expected).
    m_lateSends.WaitEnded(::GetTickCount() + ModemWait(kLateAnswerMs));
    return kSent;
}

BOOL CMainFrame::CreditLateAnswer(int nReference)
{
    std::vector<CLateSends::Sent> sent;
    if (!m_lateSends.TakeAnswer(nReference, ::GetTickCount(), sent))
        return FALSE;
    ReportLateSends(sent);
    return TRUE;
}

// A send whose wait ended unanswered was reported failed then, one whose wait ended unsure as
// such.
void CMainFrame::ReportLateSends(const std::vector<CLateSends::Sent>& sent)
{
    for (const CLateSends::Sent& send : sent)
        WriteLog(LOG_INFO, send.name.c_str(), send.phone.c_str(), "%s",
                 send.bWasUnsure ? "发送短信成功(结果已确认)!" : "发送短信成功(应答迟到)!");
}

// A send that the modem may have sent is neither a failure nor a success: the log says why.
void CMainFrame::ReportSendResult(const char* pszName, const char* pszPhone, int nResult)
{
    CString strStatus;
    if (nResult == kSent) {
        strStatus.Format("发送短信到[%s,%s]成功!", pszName, pszPhone);
        SetStatusText(strStatus);
        WriteLog(LOG_INFO, pszName, pszPhone, "发送短信成功!");
    } else if (nResult == kSentUnsure) {
        strStatus.Format("发送短信到[%s,%s]结果不明!", pszName, pszPhone);
        SetStatusText(strStatus);
        WriteLog(LOG_INFO, pszName, pszPhone, "发送短信结果不明(收到的应答可能属于之前的短信)!");
    } else {
        strStatus.Format("发送短信到[%s,%s]失败!", pszName, pszPhone);
        SetStatusText(strStatus);
        WriteLog(LOG_FAILURE, pszName, pszPhone, "发送短信失败!");
    }
}

// ---------------------------------------------------------------------------------------------
// Polling.

void CMainFrame::OnPollTimer()
{
    KillTimer(TIMER_SMS_POLL);
    // A poll never nests in an exchange, nor runs inside a modal loop: the dialog or message box
    // on the stack may belong to the very page that a received message replaces.
    if (!m_bSending && !IsExchangingWithModem() && !IsModalLoopRunning())
        PollSms();
    SetTimer(TIMER_SMS_POLL, kPollPeriod, NULL);
}

BOOL CMainFrame::IsModalLoopRunning() const
{
    if (!IsWindowEnabled())
        return TRUE;
    ModalSearch search = { CWnd::SafeHwnd(m_pProgressDlg), FALSE };
    ::EnumThreadWindows(::GetCurrentThreadId(), FindModalDialog, reinterpret_cast<LPARAM>(&search));
    return search.bFound;
}

int CMainFrame::PollSms()
{
    if (!m_Port.IsOpen() || IsExchangingWithModem())
        return 0;
    CExchangeScope exchange(this, EXCHANGE_POLL);
    if (m_bModemSetupLost && !RestoreModemSetup())
        return 0;
    CSmsListing listing;
    ListingEnd nEnd = ReadListing(listing);
    // A frame that closed meanwhile leaves every message in the modem for the next start.
    if (IsExchangeCalledOff())
        return 0;
    // What was read with bytes missing may hold one message's text spliced onto another's: the
    // messages stay in the modem and come again with the next poll. A listing that ended
    // otherwise than with its OK is not read further: the start-up runs before the next poll.
    std::vector<SmsEntry> messages;
    if (nEnd != LISTING_INPUT_LOST)
        messages = listing.Entries();
    if (nEnd == LISTING_COMPLETE)
        nEnd = ReadNamedMessages(listing.Named(), messages);
    if (IsExchangeCalledOff())
        return 0;
    for (const SmsEntry& entry : messages)
        if (m_waiting.Forget(entry.index))
            WriteLog(LOG_INFO, NULL, NULL, "短信模块中位置[%d]的短信(来自[%s])已读出", entry.index, entry.sender.c_str());
    if (nEnd == LISTING_COMPLETE)
        m_waiting.KeepOnly(listing.Named());
    if (nEnd != LISTING_COMPLETE)
        ReportPollFailure(nEnd, listing.Refusal());
    else if (m_bPollFailureReported)
        ReportModemBack();
    m_bCallOffAllowed = FALSE;
    DispatchListing(NotHandledBefore(messages));
    DeleteMessages(messages);
    return 0;
}

// The whole listing is read before any message is handled: handling may open message boxes,
// and the modem would go on sending meanwhile. A time-out, an error line or the listing's
// overall bound ends it; what was read whole until then is handled. Blank lines are read as
// lines: they may be part of a text of known length.
CMainFrame::ListingEnd CMainFrame::ReadListing(CSmsListing& listing)
{
    DiscardModemInput();
    int nLossBefore = InputLossCount();
    WriteModem("AT+CMGL=\"ALL\"\r");
    CListingBound bound(::GetTickCount(), m_dwListingTimeMs, kListingBytes);
    CSmsListing::Step nStep = CSmsListing::kMore;
    int nLines = 0;
    int nRead = ReadAnswer(
        [&](const std::string& line) {
            nStep = listing.TakeLine(line);
            return nStep == CSmsListing::kMore;
        },
        [&] { return listing.AwaitsSilence() ? TRUE : FALSE; }, bound, nLines);
    if (nRead == kAnswerSilent)
        nStep = listing.TakeSilence();
    for (int nReference : listing.SendReferences())
        CreditLateAnswer(nReference);
    if (InputLossCount() != nLossBefore)
        return LISTING_INPUT_LOST;
    if (nStep == CSmsListing::kEnd)
        return LISTING_COMPLETE;
    if (nStep == CSmsListing::kRefused)
        return LISTING_REFUSED;
    if (nRead == kAnswerBoundSpent)
        return LISTING_ENDLESS;
    return nLines == 0 ? LISTING_UNANSWERED : LISTING_CUT;
}

// Each line has the time-out of one line. Where the answer may be whole, its end is the modem's
// silence: blank lines and the codes the modem sends of its own accord (a steady "+CREG:") do
// not renew the wait, or they would put that end off for ever; nor does a line that came after
// a pause. A modem writes an answer out whole, so what is still to come of it comes without
// one, while the codes the tool does not know and the noise on a line come at any time.
int CMainFrame::ReadAnswer(const CModemAnswer::Take& take, const std::function<BOOL()>& awaitsSilence,
                           const CListingBound& bound, int& nLines)
{
    CModemAnswer answer(take,
                        [&](const std::string& line, bool bAfterPause) {
                            return !awaitsSilence() || (line != "\r\n" && !IsUnsolicitedCode(line) && !bAfterPause);
                        },
                        CReadBudget(100 / 10), true, bound);
    CModemAnswer::End nEnd = ReadToEnd(answer);
    nLines = answer.Lines();
    switch (nEnd) {
    case CModemAnswer::kTaken:
        return kAnswerTaken;
    case CModemAnswer::kBoundSpent:
        return kAnswerBoundSpent;
    case CModemAnswer::kCutInALine:
        return kAnswerCutInALine;
    default:
        return kAnswerSilent;
    }
}

// The messages that a listing in doubt names are read one at a time, in the order named. One
// whose reading is not certain (CSmsReading: a line in or around its answer that the tool cannot
// place, or an answer cut short) is read again once the others have been read, up to
// kReadsPerPoll readings at this poll, and is taken once two readings agree (CWaitingSms). One not
// read then waits in the modem, neither handled nor deleted, told once, and is read again at the
// next poll. One whose header cannot be read even in a certain answer stays in the modem, told
// once: it is passed over while the listings name it as they did then, and forgotten once a
// listing no longer names it. A read that fails as a listing fails (no answer, bytes lost, no
// end) ends the poll's reading.
CMainFrame::ListingEnd CMainFrame::ReadNamedMessages(const std::vector<NamedSms>& named,
                                                     std::vector<SmsEntry>& messages)
{
    std::vector<SmsEntry> unreadable;
    std::vector<const NamedSms*> toRead;
    for (const NamedSms& sms : named) {
        auto known = std::find_if(m_unreadable.begin(), m_unreadable.end(),
                                  [&](const SmsEntry& e) { return IsNamedAlike(e, sms.entry); });
        if (known != m_unreadable.end() && sms.bNamedAlike)
            unreadable.push_back(*known);
        else
            toRead.push_back(&sms);
    }
    for (int nReading = 0; nReading < kReadsPerPoll && !toRead.empty(); ++nReading) {
        std::vector<const NamedSms*> notRead;
        for (const NamedSms* pSms : toRead) {
            SmsEntry message;
            ListingEnd nFailure = LISTING_COMPLETE;
            CSmsReading::Outcome nOutcome = ReadNamedMessage(*pSms, message, nFailure);
            if (nFailure != LISTING_COMPLETE || IsExchangeCalledOff()) {
                KeepUnreadable(unreadable);
                return nFailure;
            }
            if (nOutcome == CSmsReading::kRead)
                messages.push_back(message);
            else if (nOutcome == CSmsReading::kDoubtful || nOutcome == CSmsReading::kCut)
                notRead.push_back(pSms);
            else if (nOutcome == CSmsReading::kUnreadable)
                unreadable.push_back(pSms->entry);
        }
        toRead.swap(notRead);
    }
    for (const NamedSms* pSms : toRead)
        if (m_waiting.BeginsToWait(pSms->entry))
            WriteLog(LOG_FAILURE, NULL, NULL,
                     "短信模块中位置[%d]的短信(来自[%s])读取时线路有干扰，该短信留在短信模块中，稍后再读",
                     pSms->entry.index, pSms->entry.sender.c_str());
    m_unreadable.swap(unreadable);
    return LISTING_COMPLETE;
}

// One reading of a message the listing names. One in doubt counts as read where an earlier one
// agrees with it. nFailure is set where the read failed as a listing fails.
CSmsReading::Outcome CMainFrame::ReadNamedMessage(const NamedSms& sms, SmsEntry& message, ListingEnd& nFailure)
{
    CSmsReading reading(sms.entry.index);
    CSmsReading::Outcome nOutcome = ReadMessageOnce(reading, nFailure);
    if (nFailure != LISTING_COMPLETE || IsExchangeCalledOff())
        return nOutcome;
    if (nOutcome == CSmsReading::kDoubtful && IsAgreeable(reading) && m_waiting.Agrees(sms.entry, reading))
        nOutcome = CSmsReading::kRead;
    if (nOutcome == CSmsReading::kRead)
        message = reading.Message();
    else if (nOutcome == CSmsReading::kUnreadable)
        ReportUnreadable(sms, reading);
    return nOutcome;
}

// Nothing is forgotten on a poll that did not see every message named.
void CMainFrame::KeepUnreadable(const std::vector<SmsEntry>& unreadable)
{
    for (const SmsEntry& entry : unreadable)
        if (std::none_of(m_unreadable.begin(), m_unreadable.end(), [&](const SmsEntry& e) { return e.index == entry.index; }))
            m_unreadable.push_back(entry);
}

// A reading in doubt is taken on the word of another one only where no line of its text may be
// a code of the modem's own: a code comes again alike, and may come at the same place twice.
BOOL CMainFrame::IsAgreeable(const CSmsReading& reading) const
{
    return !reading.HoldsLine([this](const std::string& line) { return m_codes.MayBeCode(line); });
}

CSmsReading::Outcome CMainFrame::ReadMessageOnce(CSmsReading& reading, ListingEnd& nFailure)
{
    CString strCommand;
    strCommand.Format("AT+CMGR=%d\r", reading.Message().index);
    DiscardModemInput();
    int nLossBefore = InputLossCount();
    WriteModem(strCommand);
    CListingBound bound(::GetTickCount(), m_dwListingTimeMs, kMessageBytes);
    int nLines = 0;
    int nRead = ReadAnswer([&](const std::string& line) { return reading.TakeLine(line); },
                           [&] { return reading.AwaitsSilence() ? TRUE : FALSE; }, bound, nLines);
    CSmsReading::Outcome nOutcome = nRead == kAnswerCutInALine ? CSmsReading::kCut : reading.Finish();
    for (int nReference : reading.SendReferences())
        CreditLateAnswer(nReference);
    for (const std::string& line : reading.StrayLines())
        m_codes.SeenOutsideAnswer(line);
    if (InputLossCount() != nLossBefore)
        nFailure = LISTING_INPUT_LOST;
    else if (nRead == kAnswerBoundSpent)
        nFailure = LISTING_ENDLESS;
    else if (nOutcome == CSmsReading::kUnanswered)
        nFailure = LISTING_UNANSWERED;
    return nOutcome;
}

// The sender as the modem gave it where its answer had one, else as the listing named it.
void CMainFrame::ReportUnreadable(const NamedSms& named, const CSmsReading& reading)
{
    const std::string& sender = reading.Message().sender.empty() ? named.entry.sender : reading.Message().sender;
    WriteLog(LOG_FAILURE, NULL, NULL, "无法读取短信模块中位置[%d]的短信(来自[%s])，该短信留在短信模块中",
             named.entry.index, sender.c_str());
}

// The modem lists its messages again after a failure was told.
void CMainFrame::ReportModemBack()
{
    m_bPollFailureReported = FALSE;
    SetStatusText("短信模块就绪");
    WriteLog(LOG_INFO, NULL, NULL, "短信模块就绪");
}

// Told once, in the log and the status bar, until a listing comes whole again; the start-up
// sequence runs again before the next poll.
void CMainFrame::ReportPollFailure(ListingEnd nEnd, const std::string& refusal)
{
    m_bModemSetupLost = TRUE;
    if (m_bPollFailureReported)
        return;
    m_bPollFailureReported = TRUE;
    std::string reason;
    switch (nEnd) {
    case LISTING_REFUSED:
        reason = refusal;
        break;
    case LISTING_UNANSWERED:
        reason = "短信模块没有应答";
        break;
    case LISTING_ENDLESS:
        reason = "短信模块的应答没有结束";
        break;
    case LISTING_INPUT_LOST:
        reason = "串口接收缓冲区溢出";
        break;
    default:
        reason = "短信列表不完整";
        break;
    }
    CString strText;
    strText.Format("读取短信失败[%s]! 将重新初始化短信模块", reason.c_str());
    WriteLog(LOG_FAILURE, NULL, NULL, "%s", (LPCTSTR)strText);
    SetStatusText(strText);
}

void CMainFrame::DispatchListing(const std::vector<SmsEntry>& entries)
{
    for (const SmsEntry& entry : entries) {
        CString strText;
        strText.Format("收到来自[%s]的短信[%s]，发送时间为[%s]", entry.sender.c_str(), entry.message.c_str(),
                       entry.time.c_str());
        WriteLog(LOG_INFO, NULL, NULL, "%s", (LPCTSTR)strText);
        SetStatusText(strText);
        DispatchSms(entry.sender.c_str(), entry.time.c_str(), entry.message.c_str());
    }
}

// A message handled at an earlier poll, whose delete the modem did not confirm then, is deleted
// again, but not handled again.
std::vector<SmsEntry> CMainFrame::NotHandledBefore(const std::vector<SmsEntry>& messages) const
{
    std::vector<SmsEntry> fresh;
    for (const SmsEntry& entry : messages)
        if (std::none_of(m_undeleted.begin(), m_undeleted.end(), [&](const SmsEntry& e) { return IsSameMessage(e, entry); }))
            fresh.push_back(entry);
    return fresh;
}

// Each message handled goes, in listing order, once the modem's own answer says so: OK, or that
// it holds no message there (gone already). One whose delete is not confirmed (refused, as by a
// SIM that is busy, or unanswered) is kept as handled: the next poll that finds it deletes it
// without handling it again. After a delete that went unanswered the rest wait for that poll too:
// a modem still busy with one command may lose the next, or take its answer for the next one's.
void CMainFrame::DeleteMessages(const std::vector<SmsEntry>& entries)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string refusal;
        DeleteAnswer nAnswer = DeleteMessage(entries[i].index, refusal);
        if (nAnswer == DELETE_DONE) {
            m_undeleted.erase(std::remove_if(m_undeleted.begin(), m_undeleted.end(),
                                             [&](const SmsEntry& e) { return IsSameMessage(e, entries[i]); }),
                              m_undeleted.end());
            continue;
        }
        WriteLog(LOG_FAILURE, NULL, NULL, "短信模块没有确认删除位置[%d]的短信[%s]，稍后再删除", entries[i].index,
                 nAnswer == DELETE_REFUSED ? refusal.c_str() : "短信模块没有应答");
        size_t nLeft = nAnswer == DELETE_UNANSWERED ? entries.size() : i + 1;
        for (size_t j = i; j < nLeft; ++j)
            KeepUndeleted(entries[j]);
        if (nAnswer == DELETE_UNANSWERED)
            return;
    }
}

void CMainFrame::KeepUndeleted(const SmsEntry& entry)
{
    if (std::any_of(m_undeleted.begin(), m_undeleted.end(), [&](const SmsEntry& e) { return IsSameMessage(e, entry); }))
        return;
    m_undeleted.push_back(entry);
    if (m_undeleted.size() > kMostUndeleted)
        m_undeleted.erase(m_undeleted.begin());
}

// The answer to AT+CMGD is OK or a refusal; codes and noise on the line are passed over, and so
// is a late answer to an earlier send, with its own OK. "+CMS ERROR: 321" (no message there)
// tells that the message is gone.
CMainFrame::DeleteAnswer CMainFrame::DeleteMessage(int nIndex, std::string& refusal)
{
    CString strCommand;
    strCommand.Format("AT+CMGD=%d\r", nIndex);
    DiscardModemInput();
    WriteModem(strCommand);
    std::string last;
    BOOL bSendAnswerOpen = FALSE;
    CModemAnswer answer([&](const std::string& line) {
        int nReference = -1;
        BOOL bOwnsOk = bSendAnswerOpen;
        bSendAnswerOpen = FALSE;
        if (ParseSendAnswer(line, nReference)) {
            CreditLateAnswer(nReference);
            bSendAnswerOpen = TRUE;
            return true;
        }
        if ((line == kOk && bOwnsOk) || (line != kOk && !IsErrorAnswer(line)))
            return true;
        last = line;
        return false;
    }, CModemAnswer::NeverRenews, CReadBudget(kDeleteTimeout / 10), false);
    if (ReadToEnd(answer) != CModemAnswer::kTaken)
        return DELETE_UNANSWERED;
    if (last == kOk || last.compare(0, strlen(kNotHeld), kNotHeld) == 0)
        return DELETE_DONE;
    refusal = MessageLine(last);
    return DELETE_REFUSED;
}

void CMainFrame::DispatchSms(const CString& strSender, const CString& strTime, const CString& strMessage)
{
    ShowDeviceView();
    if (CDeviceView* pPage = GetDeviceView())
        pPage->OnSmsReply(strSender, strTime, strMessage);
}

// ---------------------------------------------------------------------------------------------
// The progress pop-up.

void CMainFrame::ShowProgress(CString strText, int nShow, int nTicks)
{
    if (m_pProgressDlg == NULL) {
        m_pProgressDlg = new CProgressDlg;
        if (!m_pProgressDlg->Create(IDD_PROGRESS, this)) {
            delete m_pProgressDlg;
            m_pProgressDlg = NULL;
            return;
        }
    }
    m_pProgressDlg->SetText(strText);
    m_pProgressDlg->Start(nShow ? (UINT)nTicks : (UINT)-1);
    // Enabled before the pop-up hides, so that the frame is the window activated then.
    EnableWindow(nShow == 0);
    m_pProgressDlg->ShowWindow(nShow ? SW_SHOW : SW_HIDE);
    if (!nShow)
        return;
    CRect rcFrame, rcPopup;
    GetWindowRect(&rcFrame);
    m_pProgressDlg->GetWindowRect(&rcPopup);
    m_pProgressDlg->SetWindowPos(NULL, rcFrame.left + (rcFrame.Width() - rcPopup.Width()) / 2,
                                 rcFrame.top + (rcFrame.Height() - rcPopup.Height()) / 2, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER);
}
