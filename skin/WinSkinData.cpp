/*
 * Holds the skin data component's runtime. It streams the skin package in and out of the form as a
 * size-prefixed binary property and loads it through a reader and an ini parser into the skin
 * objects. It also starts the skin manager once the form is read, and posts skin or unskin actions
 * when Active, SkinFile or Reapply change. The component's FReader, FEntry and FIni point at
 * locals of LoadSkin and are valid only while it runs. A failed load drops every object except
 * those that must always exist. A unit-wide object looks up the user32 entry points that older
 * systems may lack, before any of this runs.
 */
#include "WinSkinData.h"

#include <algorithm>
#include <cstddef>

#include "ImgUtil.h"
#include "SkinLimits.h"
#include "SkinRead.h"
#include "SkinReadBox.h"
#include "WinSkinDlg.h"
#include "WinSkinIni.h"
#include "components/SysUtils.h"
#include "components/TApplication.h"
#include "components/TCanvas.h"
#include "components/TClassInfo.h"
#include "components/TForm.h"

// The names are listed in enum order, because member k of each set is bit k of the stored value.
const TEnumType SkinControlTypeType{
    "TSkinControlType",
    {"xcMainMenu", "xcPopupMenu", "xcMenuItem", "xcToolbar", "xcControlbar", "xcCombo", "xcCheckBox", "xcRadioButton",
     "xcProgress", "xcScrollbar", "xcEdit", "xcButton", "xcBitBtn", "xcSpeedButton", "xcSpin", "xcPanel", "xcGroupBox",
     "xcStatusBar", "xcTab", "xcTrackBar", "xcSystemMenu", "xcFastReport"}};
const TEnumType SkinOptionType{"TSkinOption",
                               {"xoMDIScrollbar", "xoMenuMerge", "xoTransparent", "xoPreview", "xoParentBackGround",
                                "xoNoFocusRect", "xoToolbarBK", "xoMDIChildBorder", "xoMenuBG"}};
const TEnumType SkinFormTypeType{"TSkinFormType", {"sfMainform", "sfOnlyThisForm", "sfDialog", "sfDLL"}};

namespace {

// Delay passed with every action posted to the manager.
constexpr int ActionDelayMs = 250;
// The size of the non-client metrics as every version of Windows since 95 fills them.
constexpr UINT ClassicNonClientMetricsSize = offsetof(NONCLIENTMETRICSA, lfMessageFont) + sizeof(LOGFONTA);
static_assert(ClassicNonClientMetricsSize == 340, "the classic non-client metrics are 340 bytes");

// What the unit does when the program starts and ends: the user32 functions that older systems
// lack are looked up, and the form reader learns the component's class.
class TUnitLifetime {
public:
    // Runs during static initialisation; each entry stays null where user32 does not export that
    // function.
    TUnitLifetime() {
        FUser32 = LoadLibraryA("user32.dll");
        if (FUser32) {
            Entries.GetScrollBarInfo =
                reinterpret_cast<decltype(Entries.GetScrollBarInfo)>(reinterpret_cast<void*>(GetProcAddress(FUser32, "GetScrollBarInfo")));
            Entries.TrackMouseEvent =
                reinterpret_cast<decltype(Entries.TrackMouseEvent)>(reinterpret_cast<void*>(GetProcAddress(FUser32, "TrackMouseEvent")));
            Entries.GetComboBoxInfo =
                reinterpret_cast<decltype(Entries.GetComboBoxInfo)>(reinterpret_cast<void*>(GetProcAddress(FUser32, "GetComboBoxInfo")));
        }
        RegisterComponentClass("TSkinData", &TSkinData::StaticClass);
    }
    // The entries are cleared before the library is freed, so no pointer into the released module
    // is left behind.
    ~TUnitLifetime() {
        Entries = TUser32Entries();
        if (FUser32) FreeLibrary(FUser32);
    }
    TUnitLifetime(const TUnitLifetime&) = delete;
    TUnitLifetime& operator=(const TUnitLifetime&) = delete;

    TUser32Entries Entries;

private:
    HMODULE FUser32 = nullptr;
};
TUnitLifetime Unit;

// Little-endian whatever the host's byte order: the bytes 10 00 00 00 read as 16. ReadBuffer must
// supply all four bytes.
std::int32_t ReadInt32(TStream& stream) {
    std::uint8_t bytes[4] = {};
    stream.ReadBuffer(bytes, sizeof bytes);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                                     static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The exact inverse of ReadInt32: 16 is written as 10 00 00 00.
void WriteInt32(TStream& stream, std::int32_t value) {
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    stream.WriteBuffer(bytes, sizeof bytes);
}

// The readers of one load, known to the component only while the load runs.
class TLoadReaders {
public:
    // Points the component's FReader and FEntry at the load's own reader and entry stream. The
    // destructor nulls them again even when an exception leaves LoadSkin, so the component never
    // keeps pointers to objects that have gone out of scope.
    TLoadReaders(TSkinReader*& reader, TMemoryStream*& entry, TSkinReader& ownReader, TMemoryStream& ownEntry)
        : FReader(reader), FEntry(entry) {
        FReader = &ownReader;
        FEntry = &ownEntry;
    }
    ~TLoadReaders() {
        FReader = nullptr;
        FEntry = nullptr;
    }
    TLoadReaders(const TLoadReaders&) = delete;
    TLoadReaders& operator=(const TLoadReaders&) = delete;

private:
    TSkinReader*& FReader;
    TMemoryStream*& FEntry;
};

// False both for a path that does not exist and for a directory.
bool IsFile(const std::string& fileName) {
    const DWORD attributes = GetFileAttributesA(fileName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

TUser32Entries& User32Entries() { return Unit.Entries; }

// Built once, on the first call. Each line reads Class=kind, the same form Skin3rd holds.
const std::vector<std::string>& DefaultSkin3rd() {
    static const std::vector<std::string> lines = {
        "TPngBitBtn=pngbitbtn", "TVirtualStringTree=scrollbar", "TVirtualDrawTree=scrollbar",
        "TTBXDockablePanel=Panel", "TAdvPanelGroup=scrollbar", "TComboboxex=combobox", "TRxSpeedButton=speedbutton",
        "THTMLViewer=scrollbar", "TDBCtrlGrid=scrollbar", "TfrSpeedButton=speedbutton", "TfrTBButton=speedbutton",
        "TControlBar=Panel", "TTBDock=Panel", "TTBToolbar=Panel", "TImageEnMView=scrollbar", "TImageEnView=scrollbar",
        "TAdvMemo=scrollbar", "TDBAdvMemo=scrollbar", "TcxDBLookupComboBox=combobox", "TcxDBComboBox=combobox",
        "TcxDBDateEdit=combobox", "TcxDBImageComboBox=combobox", "TcxDBCalcEdit=combobox", "TcxDBBlobEdit=combobox",
        "TcxDBPopupEdit=combobox", "TcxDBFontNameComboBox=combobox", "TcxDBShellComboBox=combobox",
        "TRxLookupEdit=combobox", "TRxDBLookupCombo=combobox", "TRzGroup=panel", "TRzButton=button",
        "TRzBitbtn=bitbtn", "TRzMenuButton=menubtn", "TRzCheckGroup=CheckGroup", "TRzRadioGroup=Radiogroup",
        "TRzButtonEdit=Edit", "TRzDBRadioGroup=Radiogroup", "TRzDBRadioButton=Radiobutton",
        "TRzDateTimeEdit=combobox", "TRzColorEdit=combobox", "TRzDateTimePicker=combobox",
        "TRzDBDateTimeEdit=combobox", "TRzDbColorEdit=combobox", "TRzDBDateTimePicker=combobox", "TLMDButton=bitbtn",
        "TLMDGroupBox=Groupbox", "TDBCheckboxEh=Checkbox", "TDBCheckboxEh=Checkbox", "TLMDCHECKBOX=Checkbox",
        "TLMDDBCHECKBOX=Checkbox", "TLMDRadiobutton=Radiobutton", "TLMDCalculator=panel", "TLMDGROUPBOX=Panel",
        "TLMDSIMPLEPANEL=Panel", "TLMDDBCalendar=Panel", "TLMDButtonPanel=Panel", "TLMDLMDCalculator=Panel",
        "TLMDHeaderPanel=Panel", "TLMDTechnicalLine=Panel", "TLMDLMDClock=Panel", "TLMDTrackbar=panel",
        "TLMDListCombobox=combobox", "TLMDCheckListCombobox=combobox", "TLMDHeaderListCombobox=combobox",
        "TLMDImageCombobox=combobox", "TLMDColorCombobox=combobox", "TLMDFontCombobox=combobox",
        "TLMDFontSizeCombobox=combobox", "TLMDFontSizeCombobox=combobox", "TLMDPrinterCombobox=combobox",
        "TLMDDriveCombobox=combobox", "TLMDCalculatorComboBox=combobox", "TLMDTrackBarComboBox=combobox",
        "TLMDCalendarComboBox=combobox", "TLMDTreeComboBox=combobox", "TLMDRADIOGROUP=radiogroup",
        "TLMDCheckGroup=CheckGroup", "TLMDDBRADIOGROUP=radiogroup", "TLMDDBCheckGroup=CheckGroup",
        "TLMDCalculatorEdit=edit", "TLMDEDIT=Edit", "TLMDMASKEDIT=Edit", "TLMDBROWSEEDIT=Edit",
        "TLMDEXTSPINEDIT=Edit", "TLMDCALENDAREDIT=Edit", "TLMDFILEOPENEDIT=Edit", "TLMDFILESAVEEDIT=Edit",
        "TLMDCOLOREDIT=Edit", "TLMDDBEDIT=Edit", "TLMDDBMASKEDIT=Edit", "TLMDDBEXTSPINEDIT=Edit",
        "TLMDDBSPINEDIT=Edit", "TLMDDBEDITDBLookup=Edit", "TLMDEDITDBLookup=Edit", "TDBLookupCombobox=Combobox",
        "TWWDBCombobox=Combobox", "TWWDBLookupCombo=Combobox", "TWWDBCombobox=Combobox", "TWWKeyCombo=Combobox",
        "TWWTempKeyCombo=combobox", "TWWDBDateTimePicker=Combobox", "TWWRADIOGROUP=radiogroup", "TWWDBEDIT=Edit",
        "TcxButton=bitbtn", "TcxDBRadioGroup=radiogroup", "TcxRadioGroup=radiogroup", "TcxGroupbox=groupbox",
        "TOVCPICTUREFIELD=Edit", "TOVCDBPICTUREFIELD=Edit", "TOVCSLIDEREDIT=Edit", "TOVCDBSLIDEREDIT=Edit",
        "TOVCSIMPLEFIELD=Edit", "TOVCDBSIMPLEFIELD=Edit", "TO32DBFLEXEDIT=Edit", "TOVCNUMERICFIELD=Edit",
        "TOVCDBNUMERICFIELD=Edit"};
    return lines;
}

const TClassInfo& TSkinData::StaticClass() {
    // The defaults match the fields' starting values. 0x1FFFFB is all 22 control bits (0x3FFFFF)
    // minus bit 2, xcMenuItem, and bit 21, xcFastReport. 0x48 is bit 3 (xoPreview, 8) plus bit 6
    // (xoToolbarBK, 0x40).
    static const TClassInfo info = TClassBuilder<TSkinData>("TSkinData")
        .Bool("Active", &TSkinData::Active, &TSkinData::SetActive).Default(0)
        .Int("DisableTag", &TSkinData::DisableTag, &TSkinData::SetDisableTag).Default(99)
        .Set("SkinControls", SkinControlTypeType, &TSkinData::SkinControls, &TSkinData::SetSkinControls).Default(0x1FFFFB)
        .Set("Options", SkinOptionType, &TSkinData::Options, &TSkinData::SetOptions).Default(0x48)
        .Object("Skin3rd", &TSkinData::Skin3rd, &TSkinData::SetSkin3rd)
        .Str("SkinFile", &TSkinData::SkinFile, &TSkinData::SetSkinFile)
        .Str("SkinStore", &TSkinData::SkinStore, &TSkinData::SetSkinStore)
        .Enum("SkinFormtype", SkinFormTypeType, &TSkinData::SkinFormtype, &TSkinData::SetSkinFormtype).Default(sfMainform)
        .Str("Version", &TSkinData::Version, &TSkinData::SetVersion)
        .Bool("MenuUpdate", &TSkinData::MenuUpdate, &TSkinData::SetMenuUpdate).Default(1)
        .Bool("MenuMerge", &TSkinData::MenuMerge, &TSkinData::SetMenuMerge).Default(0)
        .Event("OnFormSkin", &TSkinData::OnFormSkin)
        .Event("OnSkinChanged", &TSkinData::OnSkinChanged)
        .Event("OnSkinControl", &TSkinData::OnSkinControl)
        .Build();
    return info;
}

// Skin3rd starts with the default lines and the ten custom colours start white. The maximised size
// is taken from the system once, at creation.
TSkinData::TSkinData(TComponent* owner)
    : TComponent(owner),
      FSkin3rd(std::make_unique<TStringList>()),
      FAppIconBitmap(std::make_unique<TBitmap>()),
      FMenuGlyphs(std::make_unique<TImageList>(nullptr)),
      FCaptionFont(std::make_unique<TFont>()) {
    for (const std::string& line : DefaultSkin3rd()) FSkin3rd->Add(line);
    FCustomColours.fill(clWhite);
    FAppIconBitmap->SetPixelFormat(pf24bit);
    MakeAlwaysPresentObjects();
    LoadMenuGlyphs();
    FMaximizedSize = SIZE{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
}

TSkinData::~TSkinData() {
    // The face brush is a GDI object owned here and deleted by hand.
    if (SkinManager) SkinManager->UnregisterSkinData(this);
    if (FFaceBrush) DeleteObject(FFaceBrush);
}

void TSkinData::MakeAlwaysPresentObjects() {
    Objects.Button = std::make_unique<TDataSkinButton>("Buttons");
    // The border names follow the TBorder order, so Borders[bTop] is named "Top" and Find can
    // reach it by that name.
    const char* const borderNames[] = {"Left", "Right", "Top", "Bottom"};
    for (std::size_t i = 0; i < Objects.Borders.size(); ++i) Objects.Borders[i] = std::make_unique<TDataSkinBorder>(borderNames[i]);
    Objects.Title = std::make_unique<TDataSkinTitle>("Title");
}

// Four 16 x 16 glyphs of the system menu (restore, maximise, minimise, close), black on white.
void TSkinData::LoadMenuGlyphs() {
    FMenuGlyphs->SetWidth(16);
    FMenuGlyphs->SetHeight(16);
    FMenuGlyphs->SetMaskColor(clWhite);
    // Read from the running executable's resources; white is the mask colour in both calls.
    FMenuGlyphs->LoadFromResourceName(GetModuleHandleA(nullptr), "TARVEXMENU", clWhite);
}

void TSkinData::SetSkin3rd(TStrings* lines) {
    // A null list clears the lines instead of copying them.
    if (lines) FSkin3rd->Assign(lines);
    else FSkin3rd->Clear();
}

// A read-only display value, since the setter ignores its argument. Outside design time it is
// always "(none)".
std::string TSkinData::SkinStore() { return Designing() && FSkinStream.Size() > 0 ? "(Good)" : "(none)"; }

// ---- streaming --------------------------------------------------------------------------------

void TSkinData::DefineProperties(TFiler& filer) {
    TComponent::DefineProperties(filer);
    // The package goes through ReadSkinStream and WriteSkinStream instead of as an ordinary
    // property.
    filer.DefineBinaryProperty("SkinStream", [this](TStream& s) { ReadSkinStream(s); },
                               [this](TStream& s) { WriteSkinStream(s); }, true);
}

// The stored bytes: a 32-bit size, then that many bytes of package. Stored bytes that do not
// hold what their size says are no skin, as a size of 0 is: the form is read on, unskinned.
void TSkinData::ReadSkinStream(TStream& stream) {
    // Fewer than four bytes left means no size was stored; nothing is read.
    if (stream.Size() - stream.Position() < 4) return;
    const std::int32_t size = ReadInt32(stream);
    if (size <= 0) return;
    // Refused before anything is allocated for it.
    if (size > stream.Size() - stream.Position()) return;
    FSkinStream.Clear();
    FSkinStream.SetSize(size);
    stream.ReadBuffer(FSkinStream.Memory(), size);
    // The stream is rewound so the reader starts at the package's first byte.
    FSkinStream.SetPosition(0);
    // At design time the bytes are only kept, to be written back when the form is saved.
    if (!Designing()) LoadStoredSkin();
}

// A skin that cannot be loaded, for whatever its pictures ask of the system, is no skin: the
// program is started without it rather than not at all.
void TSkinData::LoadStoredSkin() {
    // Only std::exception is caught here. Any other exception still reaches the form reader.
    try {
        LoadSkin();
    } catch (const std::exception& e) {
        FSkinEmpty = true;
        SkinLog(std::string("skin refused: ") + e.what());
    }
}

void TSkinData::WriteSkinStream(TStream& stream) {
    const std::int64_t size = FSkinStream.Size();
    // An empty stream writes just a zero size, which ReadSkinStream reads back as no skin.
    WriteInt32(stream, static_cast<std::int32_t>(size));
    if (size > 0) stream.WriteBuffer(FSkinStream.Memory(), size);
}

bool TSkinData::LoadSkin() {
    // The skin counts as empty from the start, so any early return leaves the component reporting
    // no skin.
    FSkinEmpty = true;
    if (Designing()) return false;
    TSkinReader reader(ShowSkinReaderBox);
    TMemoryStream entry;
    const TLoadReaders readers(FReader, FEntry, reader, entry);
    // False when the bytes are not a package the reader accepts. FIni has not been set at that
    // point.
    if (!reader.LoadFromStream(FSkinStream)) return false;
    TQuickIni ini;
    FIni = &ini;
    // The picture budget restarts with each load.
    FPictureBytes = 0;
    try {
        std::string name;
        // The first entry matching ".ini" is taken as the description.
        reader.ExtractFirstMatch(".ini", entry, name);
        entry.SetPosition(0);
        ini.LoadFromStream(&entry);
        ReadSkinIni();
    } catch (...) {
        // A skin read halfway is no skin: what it had read is let go, pictures and all.
        FIni = nullptr;
        DropObjects();
        throw;
    }
    FIni = nullptr;
    return true;
}

void TSkinData::DropObjects() {
    // Assigning a fresh TSkinObjects frees every object, the always-present ones included, so they
    // are made again, empty.
    Objects = TSkinObjects();
    MakeAlwaysPresentObjects();
    FPictureBytes = 0;
}

void TSkinData::ChargePictureBytes(std::size_t bytes) {
    FPictureBytes += bytes;
    // The running total is checked after each picture, so the picture that pushes it past
    // MaxSkinPictureBytes is the one that throws.
    if (FPictureBytes > MaxSkinPictureBytes) throw Exception("the skin's pictures take more than 64 MB");
}

// ---- starting the engine ----------------------------------------------------------------------

void TSkinData::Loaded() {
    TComponent::Loaded();
    if (Designing()) return;
    // Without GetScrollBarInfo, scroll bars are removed from the skinned controls.
    if (!User32Entries().GetScrollBarInfo) FSkinControls &= ~SkinControlBit(xcScrollbar);
    TSkinManage* manager = CreateSkinManager();
    manager->RegisterSkinData(this);
    CreateCaptionFont();

    // Any form type other than sfMainform starts skinning at once, on the owning form's window
    // only, without the hook and without a posted action.
    if (FSkinFormtype != sfMainform) {
        manager->Active = true;
        manager->RunState += 1;
        if (auto* form = dynamic_cast<TForm*>(Owner())) manager->SkinWindow(form->Handle());
        return;
    }
    manager->InstallHook();
    if (FActive) {
        // Active is switched off when the skin is empty, so the property reports what really
        // happens.
        if (FSkinEmpty) FActive = false;
        else manager->PostAction(saSkinAll, ActionDelayMs);
    }
    // The menus are skinned either as a whole menu bar or item by item, not both.
    if (FSkinControls & SkinControlBit(xcMainMenu)) FSkinControls &= ~SkinControlBit(xcMenuItem);
    else FSkinControls &= ~SkinControlBit(xcSystemMenu);
    BuildAppIconBitmap();
}

// The application's small icon on magenta, for the title bars of windows without their own.
void TSkinData::BuildAppIconBitmap() {
    if (!Application) return;
    HWND window = Application->Handle();
    auto icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
    // The big icon is the fallback, copied below down to the system's small-icon size.
    if (!icon) icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    if (!icon) return;
    const int width = GetSystemMetrics(SM_CXSMICON), height = GetSystemMetrics(SM_CYSMICON);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Brush()->SetColor(clFuchsia);
    bitmap->Canvas()->FillRect(TRect{0, 0, width, height});
    auto small = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE));
    // On any failure the old bitmap stays, which is the empty 24-bit one from the constructor
    // unless an earlier call replaced it.
    if (!small) return;
    DrawIconEx(bitmap->Canvas()->Handle(), 0, 0, small, width, height, 0, nullptr, DI_NORMAL);
    DestroyIcon(small);
    // The fuchsia fill around the icon is what becomes transparent.
    bitmap->SetTransparent(true);
    bitmap->SetTransparentColor(clFuchsia);
    FAppIconBitmap = std::move(bitmap);
}

// A component made in code and switched on before any form started the engine starts it now.
static TSkinManage* StartedManager(TSkinData* skinData) {
    // Loaded is what creates and registers the manager when no form has done so.
    if (!SkinManager) skinData->Loaded();
    return SkinManager;
}

void TSkinData::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    // While designing or reading, only the flag is stored; Loaded acts on it later.
    if (Designing() || Reading()) return;
    if (FSkinFormtype == sfMainform) {
        // Switching an empty skin on for sfMainform does nothing more. Switching off always posts
        // saUnskinAll.
        if (value && FSkinEmpty) return;
        TSkinManage* manager = StartedManager(this);
        manager->ActionSkinData = this;
        manager->PostAction(value ? saSkinAll : saUnskinAll, ActionDelayMs);
        // RunState 1 is what Reapply checks before posting saReapply.
        if (value) manager->RunState = 1;
    } else if (FSkinFormtype == sfOnlyThisForm) {
        // Here the manager is started and told about this component before the empty-skin check;
        // sfDialog and sfDLL only store the flag.
        TSkinManage* manager = StartedManager(this);
        manager->ActionSkinData = this;
        if (value && FSkinEmpty) return;
        manager->PostAction(value ? saSkinAll : saUnskinAll, ActionDelayMs);
    }
}

void TSkinData::SetSkinFile(const std::string& fileName) {
    // The skin is marked empty first, so a name that is empty or is not an existing file leaves
    // the component reporting no skin.
    FSkinEmpty = true;
    FSkinFile = fileName;
    if (Designing()) {
        // At design time a new file name discards the stored package, and nothing is loaded.
        if (!fileName.empty() && FSkinStream.Size() > 0) FSkinStream.Clear();
        return;
    }
    if (fileName.empty() || !IsFile(fileName)) return;
    FSkinStream.LoadFromFile(fileName);
    // Unlike LoadStoredSkin, an exception from LoadSkin goes on to the caller here.
    LoadSkin();
    if (FSkinFormtype == sfMainform) Reapply();
}

void TSkinData::Reapply() {
    if (Designing() || Reading()) return;
    TSkinManage* manager = StartedManager(this);
    manager->ActionSkinData = this;
    // The title-bar buttons are freed even when no action is posted. saReapply is posted only
    // while RunState is 1.
    manager->FreeSysButtons();
    if (manager->RunState == 1) manager->PostAction(saReapply, ActionDelayMs);
}

void TSkinData::DoFormSkin(HWND window, const std::string& className, bool& doSkin) {
    // Stored before the handler runs, so the handler can read it through AskedWindow.
    FAskedWindow = window;
    if (OnFormSkin) {
        // An assigned handler replaces both built-in exclusions below.
        OnFormSkin(this, className, doSkin);
        return;
    }
    if (className == "SysMonthCal32") doSkin = false;
    else if ((FSkinControls & SkinControlBit(xcFastReport)) && className.compare(0, 3, "Tfr") == 0) doSkin = false;
}

void TSkinData::DoSkinChanged() {
    if (OnSkinChanged) OnSkinChanged(this);
}

void TSkinData::CreateCaptionFont() {
    // A new font on each call. If the system call fails, the font keeps TFont's defaults.
    FCaptionFont = std::make_unique<TFont>();
    NONCLIENTMETRICSA metrics{};
    // Only the fields up to lfMessageFont are asked for; lfCaptionFont lies inside them.
    metrics.cbSize = ClassicNonClientMetricsSize;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ClassicNonClientMetricsSize, &metrics, 0))
        FCaptionFont->AssignLogFont(metrics.lfCaptionFont);
}

bool TSkinData::GetScrollBarInfoSafe(HWND window, LONG objectId, SCROLLBARINFO& info) {
    const auto getInfo = User32Entries().GetScrollBarInfo;
    // False both when the entry is missing and when the call itself fails.
    return getInfo && getInfo(window, objectId, &info);
}

void TSkinData::TrackMouseLeave(HWND window) {
    const auto track = User32Entries().TrackMouseEvent;
    // Does nothing where TrackMouseEvent is missing, so no WM_MOUSELEAVE arrives there.
    if (!track) return;
    TRACKMOUSEEVENT event{};
    event.cbSize = sizeof event;
    event.dwFlags = TME_LEAVE;
    event.hwndTrack = window;
    track(&event);
}

// ---- the skin objects -------------------------------------------------------------------------

bool TSkinData::HasTitleBar() const {
    const TDataSkinBorder* top = Objects.Borders[TSkinObjects::bTop].get();
    // The picture's height is divided among its frames: 90 pixels over 3 frames gives 30, so there
    // is a title bar, while 2 pixels over 3 frames gives 0, so there is none.
    return top && top->HasImage() && top->Image.Height() / UsableFrameCount(top->Frame) > 0;
}

std::vector<TDataSkinObject*> TSkinObjects::All() const {
    // The title comes first, then the title buttons, then the fixed list, then the borders.
    std::vector<TDataSkinObject*> all{Title.get()};
    for (const auto& button : TitleButtons) all.push_back(button.get());
    for (TDataSkinObject* object :
         std::initializer_list<TDataSkinObject*>{
             Button.get(), Tabs.get(), UpDownHorz.get(), UpDownVert.get(), SunkEdge.get(), ExtraImages.get(),
             ComboButton.get(), ComboxArrow.get(), GroupBoxEdge.get(), Toolbar.get(), ToolBars.get(), Progress.get(),
             ProgressChunk.get(), GroupBox.get(), StatusBarEdges.get(), TabPane.get(), Headerbar.get(), MenuBar.get(),
             MenuItem.get(), MenuBackground.get(), Scrollbar.get(), HorzScroll.get(), VertScroll.get(),
             HorzScrollThumb.get(), VertScrollThumb.get(), ThumbHorz.get(), ThumbVert.get(), Track.get(),
             TrackVert.get(), ThumbLeft.get(), ThumbRight.get(), ThumbUp.get(), ThumbDown.get()})
        all.push_back(object);
    for (const auto& border : Borders) all.push_back(border.get());
    // Absent objects are dropped, so callers never see null.
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
    return all;
}

TDataSkinObject* TSkinObjects::Find(const std::string& name) const {
    // A linear search over a freshly built list; when two objects share a name in any letter case,
    // the first one in All's order wins.
    for (TDataSkinObject* object : All())
        if (SameText(object->Name, name)) return object;
    return nullptr;
}
