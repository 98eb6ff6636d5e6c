/*
 * Holds the state and rules of the dialog that adds a report object or edits one, without drawing
 * anything. The constructor fills the lists and, for an edit, loads the object's comma-separated
 * tag into them. Each choice of kind first hides the option controls, then shows those of that
 * kind; later changes refill the lists that depend on them. List positions, not captions, are the
 * data: BuildReference turns them into a ReferenceStatus and the loaders turn stored numbers back
 * into positions. A click on the button builds the reference, checks it and hands it to the
 * editor.
 */
#include "reportlib/adddialogmodel.h"

#include "reportlib/commatext.h"
#include "reportlib/informationrecords.h"

#include <cstring>

namespace Report::Custom {

namespace {

// Both bounds are included, so 1 to 12 gives twelve entries; from greater than to gives an empty
// list.
std::vector<std::string> AddDialogNumbered(const char* prefix, int from, int to,
                                           const char* suffix = "") {
    std::vector<std::string> items;
    for (int i = from; i <= to; ++i) {
        items.push_back(std::string(prefix) + std::to_string(i) + suffix);
    }
    return items;
}

// A leading entry shifts the positions: with one, position 5 is PCS5; with nullptr, position 5 is
// PCS6. Code that reads a position must know which list it came from.
std::vector<std::string> AddDialogInverters(const char* first) {
    std::vector<std::string> items = AddDialogNumbered("PCS", 1, 400);
    if (first) {
        items.insert(items.begin(), first);
    }
    return items;
}

// Looks the caption up by the element's name, compared exactly; a name the record does not have is
// shown as it is.
std::string AddDialogSimulationCaption(const char* name) {
    for (const auto& e : SimulationInformationElements()) {
        if (std::strcmp(e.Name, name) == 0) {
            return e.CaptionText;
        }
    }
    return name;
}

bool AddDialogIsKind(int kind, std::initializer_list<int> kinds) {
    for (const int k : kinds) {
        if (k == kind) {
            return true;
        }
    }
    return false;
}

} // namespace

// Ten entries: position 0 is the view on display, and positions 1 to 9 equal the registered
// viewpoint's number.
std::vector<std::string> ViewpointEntries() {
    std::vector<std::string> items = AddDialogNumbered("", 1, 9);
    items.insert(items.begin(), "表示中");
    return items;
}

// The order is data: BuildReference puts the chosen position, not the name, into the reference, so
// moving or inserting an entry changes what a stored position selects.
std::vector<std::string> SimulationSettingItems() {
    std::vector<std::string> items;
    for (const char* name :
         {"ido", "kdo", "Country", "PlaceName", "SystemWatt", "SeriPara", "Manufacture", "Model"}) {
        items.push_back(AddDialogSimulationCaption(name));
    }
    return items;
}

// As with the settings, the position goes into the reference, so the order must hold.
std::vector<std::string> SimulationResultItems() {
    std::vector<std::string> items;
    for (const char* name :
         {"TotalPower", "TotalLoad", "TotalCostdown", "CostReturn", "TotalOil", "TotalCo2"}) {
        items.push_back(AddDialogSimulationCaption(name));
    }
    return items;
}

// Category 4, for example, starts at element 17 and takes 9, so its positions 0 to 8 are elements
// 17 to 25. Other categories have no second list and give an empty one. The record must hold at
// least 45 elements, as category 6 reads up to index 44 without a check.
std::vector<std::string> FacilityCategoryItems(int category) {
    // Categories 3 to 6 hold elements 3-16, 17-25, 26-35 and 36-44 of the record.
    static constexpr int first[] = {3, 17, 26, 36};
    static constexpr int count[] = {14, 9, 10, 9};
    std::vector<std::string> items;
    if (category < 3 || category > 6) {
        return items;
    }
    const auto& elements = FacilityInformationElements();
    for (int i = 0; i < count[category - 3]; ++i) {
        items.push_back(elements[static_cast<std::size_t>(first[category - 3] + i)].CaptionText);
    }
    return items;
}

// Counts code points of a UTF-8 text, not bytes: a continuation byte has the top bits 10 and adds
// nothing. "A日" is four bytes and counts 2.
std::size_t TextLength(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// Always sets the dialog up as for adding first, then loads the object over it when the form is an
// edit and an object is given. Without an object an edit form keeps its edit captions, but no edit
// mode is set here and nothing is loaded.
TAddDialogModel::TAddDialogModel(TReportEditorForm* editor, TAddDialogForm form,
                                 Engine::TReportObject* object, int pixelsPerInch)
    : pixelsPerInch_(pixelsPerInch) {
    // Takes positions and widths as laid out for 96 pixels per inch; the scaled rows and widths
    // are worked out apart, by ScaleLayout.
    const auto place = [](TDialogList& l, int left, int top, int width, bool visible) {
        l.Left = left;
        l.Top = top;
        l.Width = width;
        l.Visible = visible;
    };
    for (int k = 0; k < ObjectIdCount; ++k) {
        ObjectType.Items.push_back(k == static_cast<int>(TObjectId::Facility) ? "物件情報"
                                                                              : ObjectIdText(k));
    }
    place(ObjectType, 102, 5, 145, true);
    ObjectTerm.Items = {"年別", "月別", "日別", "瞬時値"};
    place(ObjectTerm, 102, 40, 145, true);
    ReferenceText1.Items = ViewpointEntries();
    place(ReferenceText1, 102, 40, 145, false);
    ObjectMonth.Items = AddDialogNumbered("", 1, 12, "月");
    place(ObjectMonth, 102, 76, 75, true);
    ObjectDay.Items = AddDialogNumbered("", 1, 31, "日");
    ObjectDay.Index = 0;
    place(ObjectDay, 185, 76, 75, true);
    ReferenceText2.Items = {"視点情報", "日時"};
    place(ReferenceText2, 102, 76, 145, false);
    // No leading entry here, so position 0 is PCS1; in the lower list position 0 means none and
    // PCS1 is at position 1.
    UpperINV.Items = AddDialogInverters(nullptr);
    place(UpperINV, 102, 76, 75, false);
    LowerINV.Items = AddDialogInverters("なし");
    place(LowerINV, 186, 76, 75, false);
    InverterNumber.Items = AddDialogInverters("全PCS");
    place(InverterNumber, 102, 112, 75, true);
    WattGraphBack.Items = {"表示色", "白色"};
    WattGraphBack.Index = 0;
    place(WattGraphBack, 102, 148, 75, true);

    const bool edit = form != TAddDialogForm::Add;
    Caption = edit ? "オブジェクト編集" : "オブジェクト追加";
    if (edit) {
        GetObjectButtonCaption = "変更";
    }
    // Must come before the change handlers, which copy the row and width members it computes into
    // the controls.
    ScaleLayout();
    ObjectType.Select(0);
    ObjectTypeChange();
    ObjectTermChange();
    Editor = editor;
    // The mode flags are set before loading because the loaders and handlers branch on them: they
    // decide which locus items are offered and at which position the facility kind stands.
    if (form == TAddDialogForm::PictureEdit && object) {
        EditMode = true;
        PictureEditMode = true;
        EditedPicture = object;
        Valid = LoadPictureBinding();
    } else if (form == TAddDialogForm::MemoEdit && object) {
        EditMode = true;
        EditedMemo = object;
        // A free text has no reference to decode, so only its text is loaded; TextEditMode is not
        // set, which makes ApplyChoice replace the text instead of rebinding it.
        if (IsFreeObjectTag(object->TagStr)) {
            LoadUserText();
        } else {
            TextEditMode = true;
            Valid = LoadTextBinding();
        }
    }
}

// Recomputes the rows from their base values each time, since ObjectTermChange moves them.
// Division truncates: at 120 pixels per inch row 76 becomes 95 and width 75 becomes 93.
void TAddDialogModel::ScaleLayout() {
    const auto scale = [this](int v) { return v * pixelsPerInch_ / 96; };
    Row2Top = scale(76);
    InverterTop = scale(112);
    BackgroundTop = scale(148);
    NarrowListWidth = scale(75);
    WideListWidth = scale(145);
}

// The common starting point of every kind: hides all option controls and gives the month list back
// its months and narrow width, as other kinds borrow it for colours or items. It also empties the
// user's text, so a text to be shown must be set after this call.
void TAddDialogModel::ResetControls() {
    UserTextBoxVisible = false;
    UserText.clear();
    UserPictureSelectVisible = false;
    Image1Visible = false;
    ObjectTerm.Visible = false;
    ObjectMonth.Visible = false;
    ObjectDay.Visible = false;
    AddTypeTermLabel.Visible = false;
    AddDateLabel.Visible = false;
    AddDateLabel.Text = "期間";
    ObjectMonth.SetItems(AddDialogNumbered("", 1, 12, "月"));
    ObjectMonth.Select(0);
    ObjectMonth.Width = NarrowListWidth;
    AddInverterLabel.Visible = false;
    AddTextLabel.Visible = false;
    InverterNumber.Visible = false;
    ReferenceText1.Visible = false;
    ReferenceText2.Visible = false;
    UpperINV.Visible = false;
    LowerINV.Visible = false;
    UpperINVLabel.Visible = false;
    LowerINVLabel.Visible = false;
    ResultINVLabel.Visible = false;
    WattGraphBack.Visible = false;
    WattGraphBackLabel.Visible = false;
}

// Uses ObjectTerm as the first list whatever it stands for: a term, a viewpoint or an economy
// graph. Its position therefore has a meaning only together with the kind.
void TAddDialogModel::ShowFirstList(const char* label, std::vector<std::string> items) {
    AddTypeTermLabel.Text = label;
    AddTypeTermLabel.Visible = true;
    ObjectTerm.SetItems(std::move(items));
    ObjectTerm.Select(0);
    ObjectTerm.Visible = true;
    ObjectTerm.Enabled = true;
}

void TAddDialogModel::ShowFirstReference(const char* label, std::vector<std::string> items) {
    AddTypeTermLabel.Text = label;
    AddTypeTermLabel.Visible = true;
    ReferenceText1.SetItems(std::move(items));
    ReferenceText1.Select(0);
    ReferenceText1.Visible = true;
    ReferenceText1.Enabled = true;
}

// The positions must match the cases in ObjectTermChange, which runs next and decides which
// further controls stay visible.
void TAddDialogModel::ShowPowerGraphOptions() {
    ShowFirstList("種類", {"表示中", "年別", "月別", "日別", "日別(最大の日)", "日別(最小の日)"});
    WattGraphBack.Visible = true;
    WattGraphBackLabel.Visible = true;
    ObjectMonthChange();
}

// Position 6, the form view, exists only here; ObjectTermChange treats it like position 0, with no
// period and no inverter.
void TAddDialogModel::ShowPowerReportOptions() {
    ShowFirstList("種類", {"発電量グラフ表示", "年別", "月別", "日別", "日別(最大の日)",
                           "日別(最小の日)", "帳票表示"});
    ObjectMonthChange();
    AddInverterLabel.Visible = false;
    WattGraphBack.Visible = false;
}

void TAddDialogModel::ShowEconomyGraphOptions() {
    ShowFirstList("種類", {"年間", "コスト償還", "電気料金"});
}

// The month list serves as the background choice here, so the month value of the reference is 0
// for the normal colour and 1 for white.
void TAddDialogModel::ShowCadViewOptions() {
    ShowFirstList("視点登録番号", ViewpointEntries());
    AddDateLabel.Text = "背景色";
    AddDateLabel.Visible = true;
    ObjectMonth.SetItems({"通常色", "白色"});
    ObjectMonth.Select(0);
    ObjectMonth.Visible = true;
}

void TAddDialogModel::ShowLocusOptions() {
    ShowFirstList("視点登録番号", ViewpointEntries());
    AddDateLabel.Text = "項目";
    AddDateLabel.Visible = true;
    ObjectMonth.Width = WideListWidth;
    // The third item, position 2, makes a text and not a picture (see IsTextReference), so it is
    // not offered while a picture is being edited.
    if (PictureEditMode) {
        ObjectMonth.SetItems({"軌跡図", "凡例"});
    } else {
        ObjectMonth.SetItems({"軌跡図", "凡例", "設定情報"});
    }
    ObjectMonth.Select(0);
    ObjectMonth.Visible = true;
}

// The two inverter lists take the place of the term and month lists; BuildReference reads them for
// kind 7 into the same two values.
void TAddDialogModel::ShowIvGraphOptions() {
    ResultINVLabel.Visible = true;
    UpperINVLabel.Visible = true;
    LowerINVLabel.Visible = true;
    AddDateLabel.Text = "PCS";
    AddDateLabel.Visible = true;
    UpperINV.Select(0);
    UpperINV.Visible = true;
    LowerINV.Select(0);
    LowerINV.Visible = true;
}

void TAddDialogModel::ShowViewPointOptions() {
    ShowFirstReference("視点登録番号", ViewpointEntries());
    ReferenceText1Change();
    AddDateLabel.Text = "項目";
    AddDateLabel.Visible = true;
    ReferenceText2.SetItems({"視点情報", "日時"});
    ReferenceText2.Select(0);
    ReferenceText2.Visible = true;
    ReferenceText2.Enabled = true;
}

void TAddDialogModel::ShowSimulationSettingsOptions() {
    ShowFirstReference("項目", SimulationSettingItems());
    ReferenceText1Change();
}

void TAddDialogModel::ShowSimulationResultsOptions() {
    ShowFirstReference("項目", SimulationResultItems());
    ReferenceText1Change();
}

// Positions 0 to 2 are complete in themselves, while 3 to 6 open a second list;
// ReferenceText1Change relies on this order.
void TAddDialogModel::ShowFacilityOptions() {
    ShowFirstReference("種類", {"物件名", "物件ID", "設備タイプ", "顧客情報", "サイト情報",
                                "O&M情報", "管理情報"});
    ReferenceText1Change();
}

// Uses the list position as the kind, which holds when adding and when editing a picture, as both
// lists start at kind 0 without gaps. Text editing has gaps and goes through ChangeTextKind. Kind
// 3 has no options and leaves everything hidden.
void TAddDialogModel::ObjectTypeChange() {
    ResetControls();
    if (TextEditMode) {
        ChangeTextKind();
        return;
    }
    switch (ObjectType.Index) {
    case 0:
        ShowPowerGraphOptions();
        ObjectTermChange();
        break;
    case 1:
        ShowPowerReportOptions();
        ObjectTermChange();
        break;
    case 2:
        ShowEconomyGraphOptions();
        break;
    case 4:
        ShowCadViewOptions();
        break;
    case 5:
    case 6:
        ShowLocusOptions();
        break;
    case 7:
        ShowIvGraphOptions();
        break;
    case 8:
        ShowViewPointOptions();
        break;
    case 9:
        ShowSimulationSettingsOptions();
        break;
    case 10:
        ShowSimulationResultsOptions();
        break;
    case 11:
        ShowFacilityOptions();
        break;
    case 12:
        UserTextBoxVisible = true;
        AddTextLabel.Visible = true;
        break;
    case 13:
        UserPictureSelectVisible = true;
        Image1Visible = true;
        break;
    default:
        break;
    }
}

// Lays out the controls below the term list. The rows start from their base values and move up
// where a row above them is not needed, then are copied to the controls at the end.
void TAddDialogModel::ObjectTermChange() {
    ScaleLayout();
    // Only the two power kinds use the list for terms; for the others the same positions are
    // viewpoints or graph types and must not show inverter controls.
    if (ObjectTerm.Visible && !TextEditMode && (ObjectType.Index == 0 || ObjectType.Index == 1)) {
        InverterNumber.Visible = true;
        InverterNumber.Select(0);
        AddInverterLabel.Visible = true;
        WattGraphBack.Visible = true;
        WattGraphBackLabel.Visible = true;
        switch (ObjectTerm.Index) {
        case 0:
        // The view or form on display brings its own settings, so the period, inverter and
        // background are hidden and the last two go back to position 0, which the reference then
        // carries.
        case 6:
            ObjectMonth.Visible = false;
            AddDateLabel.Visible = false;
            ObjectDay.Visible = false;
            InverterNumber.Visible = false;
            InverterNumber.Select(0);
            AddInverterLabel.Visible = false;
            WattGraphBack.Visible = false;
            WattGraphBack.Select(0);
            WattGraphBackLabel.Visible = false;
            BackgroundTop = Row2Top;
            break;
        case 1:
        case 4:
        case 5:
            ObjectMonth.Visible = false;
            AddDateLabel.Visible = false;
            ObjectDay.Visible = false;
            // These terms need no period, so the inverter takes the period's row and the
            // background takes the inverter's.
            InverterTop = Row2Top;
            // Computed anew because InverterTop has just been overwritten with the second row.
            BackgroundTop = 112 * pixelsPerInch_ / 96;
            break;
        case 2:
            ObjectMonth.Visible = true;
            ObjectMonth.Select(0);
            AddDateLabel.Text = "期間";
            AddDateLabel.Visible = true;
            ObjectDay.Visible = false;
            break;
        case 3:
            ObjectMonth.Visible = true;
            ObjectMonth.Select(0);
            AddDateLabel.Text = "期間";
            AddDateLabel.Visible = true;
            ObjectDay.Visible = true;
            ObjectDay.Select(0);
            break;
        default:
            break;
        }
    } else {
        ObjectDay.Visible = false;
        AddDateLabel.Visible = false;
    }
    InverterNumber.Top = InverterTop;
    AddInverterLabel.Top = InverterTop;
    WattGraphBack.Top = BackgroundTop;
    WattGraphBackLabel.Top = BackgroundTop;
    // The block above shows the background for both power kinds; the report kind has none, so it
    // is hidden again here.
    if (ObjectTerm.Visible && ObjectType.Index == 1) {
        WattGraphBack.Visible = false;
        WattGraphBackLabel.Visible = false;
    }
    // The else branch above hid the label, but kinds such as the CAD view still show the month
    // list under it.
    if (ObjectMonth.Visible) {
        AddDateLabel.Visible = true;
    }
    ObjectMonthChange();
}

// Positions count from 0, so 3, 5, 8 and 10 are April, June, September and November. February gets
// 29 days, as no year is known here. Refilling puts a visible day list back to the first day, so a
// stored day must be selected after this call.
void TAddDialogModel::ObjectMonthChange() {
    const int month = ObjectMonth.Index;
    const int days = (month == 3 || month == 5 || month == 8 || month == 10) ? 30
                     : month == 1                                            ? 29
                                                                             : 31;
    ObjectDay.SetItems(AddDialogNumbered("", 1, days, "日"));
    if (ObjectDay.Visible) {
        ObjectDay.Select(0);
    }
}

void TAddDialogModel::ReferenceText1Change() {
    AddDateLabel.Visible = false;
    // The facility kind is 11 in the full list but stands at position 5 in the text list 5, 6, 8,
    // 9, 10, 11.
    const int facilityPosition = TextEditMode ? 5 : 11;
    if (ObjectType.Index == facilityPosition) {
        const int category = ReferenceText1.Index;
        // The hidden second list goes to position 0 so that the reference does not carry an item
        // left over from another category.
        if (category >= 0 && category <= 2) {
            ReferenceText2.Visible = false;
            ReferenceText2.Select(0);
        } else if (category >= 3 && category <= 6) {
            ReferenceText2.Visible = true;
            ReferenceText2.Enabled = true;
            ReferenceText2.SetItems(FacilityCategoryItems(category));
            ReferenceText2.Select(0);
            AddDateLabel.Text = "項目";
        } else {
            ReferenceText2.Visible = false;
        }
    }
    if (ReferenceText2.Visible || ObjectMonth.Visible) {
        AddDateLabel.Visible = true;
    }
}

// Fills Kinds before asking KindAt, since position and kind differ in the text list: position 2 is
// kind 8. With nothing selected KindAt gives -1 and all options stay hidden.
void TAddDialogModel::ChangeTextKind() {
    ResetControls();
    AddTextKinds();
    switch (KindAt(ObjectType.Index)) {
    case 5:
    case 6:
        ResetControls();
        ShowLocusOptions();
        // Of the locus items only the settings are text, so the list is cut down to that one, now
        // at position 0 instead of 2.
        ObjectMonth.SetItems({"設定情報"});
        ObjectMonth.Select(0);
        break;
    case 8:
        ResetControls();
        ShowViewPointOptions();
        break;
    case 9:
        ResetControls();
        ShowSimulationSettingsOptions();
        break;
    case 10:
        ResetControls();
        ShowSimulationResultsOptions();
        break;
    case 11:
        ResetControls();
        ShowFacilityOptions();
        break;
    default:
        ResetControls();
        break;
    }
}

void TAddDialogModel::AddAllKinds() {
    Kinds.clear();
    for (int k = 0; k < ObjectIdCount; ++k) {
        Kinds.push_back(k);
    }
}

void TAddDialogModel::AddPictureKinds() {
    Kinds = {0, 1, 2, 3, 4, 5, 6, 7};
}

void TAddDialogModel::AddTextKinds() {
    Kinds = {5, 6, 8, 9, 10, 11};
}

// Leaves nothing selected; the loader selects the kind once the tag has been read and accepted.
void TAddDialogModel::ShowKindList() {
    ObjectType.Items.clear();
    for (const int k : Kinds) {
        ObjectType.Items.push_back(KindText(k));
    }
    ObjectType.Index = -1;
}

std::string TAddDialogModel::KindText(int kind) {
    return ObjectIdText(kind);
}

int TAddDialogModel::KindAt(int position) const {
    // Out of range reads as no kind, where the original read past the vector.
    if (position < 0 || position >= static_cast<int>(Kinds.size())) {
        return -1;
    }
    return Kinds[static_cast<std::size_t>(position)];
}

// Reads the first count fields of the tag as integers and ignores further ones. On too few fields
// or one that is no integer it sets LoadError and returns false; values may then be partly filled
// and must not be used.
bool TAddDialogModel::ReadValues(const std::string& tag, std::size_t count,
                                 std::vector<int>& values) {
    const std::vector<std::string> parts = SplitCommaText(tag);
    values.clear();
    if (parts.size() < count) {
        LoadError = "この" + std::string(EditedPicture ? "画像" : "テキスト") +
                    "の参照情報を読めません: \"" + tag + "\"";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<int> v = TextToInt(parts[i]);
        if (!v) {
            LoadError = InvalidIntegerText(parts[i]);
            return false;
        }
        values.push_back(*v);
    }
    return true;
}

// Restores from the outer choice to the inner ones, because each handler refills or resets the
// lists after it. For "0,3,1,28,5,1,-1,-1" it selects the power graph, the daily term, February
// (29 days), the 29th, PCS5 and the white background.
bool TAddDialogModel::LoadPictureBinding() {
    AddPictureKinds();
    ShowKindList();
    std::vector<int> v;
    if (!ReadValues(EditedPicture->TagStr, 8, v)) {
        return false;
    }
    if (v[0] < 0 || v[0] > 7) {
        LoadError = "この画像の種類 (" + IntToText(v[0]) + ") は編集できません。";
        return false;
    }
    ObjectType.Select(v[0]);
    ObjectTypeChange();
    if (ObjectType.Index == 7) {
        UpperINV.Select(v[1]);
        LowerINV.Select(v[2]);
    } else {
        ObjectTerm.Select(v[1]);
        ObjectTermChange();
        ObjectMonth.Select(v[2]);
        ObjectMonthChange();
    }
    // Only now, as ObjectTermChange puts the inverter back to 0 and ObjectMonthChange the day.
    ObjectDay.Select(v[3]);
    InverterNumber.Select(v[4]);
    WattGraphBack.Select(v[5]);
    return true;
}

bool TAddDialogModel::LoadTextBinding() {
    AddTextKinds();
    ShowKindList();
    std::vector<int> v;
    if (!ReadValues(EditedMemo->TagStr, 3, v)) {
        return false;
    }
    if (!AddDialogIsKind(v[0], {5, 6, 8, 9, 10, 11})) {
        LoadError = "このテキストの種類 (" + IntToText(v[0]) + ") は編集できません。";
        return false;
    }
    // The text list lacks kind 7, so the offset differs: kinds 5 and 6 are positions 0 and 1
    // (minus 5), kinds 8 to 11 are positions 2 to 5 (minus 6).
    if (IsLocusKind(v[0])) {
        ObjectType.Select(v[0] - 5);
        ChangeTextKind();
        ObjectTerm.Select(v[1]);
        // A stored item 2, the settings, is position 0 of the list cut down by ChangeTextKind.
        ObjectMonth.Select(v[2] - 2);
    } else {
        ObjectType.Select(v[0] - 6);
        ChangeTextKind();
        ReferenceText1.Select(v[1]);
        // For a facility this refills the second list by category, so the stored item is selected
        // after it.
        ReferenceText1Change();
        ReferenceText2.Select(v[2]);
    }
    return true;
}

void TAddDialogModel::LoadUserText() {
    ResetControls();
    // Locks the kind; BuildReference takes a disabled kind list as the sign of a user text.
    ObjectType.Enabled = false;
    ObjectType.Select(static_cast<int>(TObjectId::UserText));
    AddTextLabel.Visible = true;
    UserTextBoxVisible = true;
    // The whole text, so that the length check refuses an overlong one
    // instead of cutting it silently.
    UserText = EditedMemo->Text;
}

// Reads positions from hidden lists too, so the handlers have to leave those at sensible values.
// Values a kind does not use are -1. Kinds is filled again first, as adding does not fill it
// earlier.
ReferenceStatus TAddDialogModel::BuildReference() {
    if (TextEditMode) {
        AddTextKinds();
    } else if (PictureEditMode) {
        AddPictureKinds();
    } else {
        AddAllKinds();
    }
    const int k = ObjectType.Enabled ? KindAt(ObjectType.Index) : 12;
    ReferenceStatus r;
    if (k >= 0 && k <= 4) {
        r.SetValues(k, ObjectTerm.Index, ObjectMonth.Index, ObjectDay.Index, InverterNumber.Index,
                    WattGraphBack.Index, -1, -1);
    } else if (k == 5 || k == 6) {
        r.SetValues(k, ObjectTerm.Index, ObjectMonth.Index, -1, -1, -1, 1, -1);
    } else if (k == 7) {
        r.SetValues(k, UpperINV.Index, LowerINV.Index, ObjectDay.Index, InverterNumber.Index, -1,
                    -1, -1);
    } else if (k >= 8 && k <= 11) {
        r.SetValues(k, ReferenceText1.Index, ReferenceText2.Index, -1, -1, -1, -1, -1);
    } else {
        r.SetValues(k, -1, -1, -1, -1, -1, -1, -1);
    }
    return r;
}

// Refuses only a user picture without a file name; other kinds need no file.
bool TAddDialogModel::CheckPicture(const ReferenceStatus& reference) const {
    return !(reference.Kind == static_cast<int>(TObjectId::UserPicture) && PictureFileName.empty());
}

// Tells whether the choice becomes a text object: the settings item of a locus, or any of the
// kinds 8 to 11. All else bound to a reference becomes a picture.
bool TAddDialogModel::IsTextReference(const ReferenceStatus& reference) {
    return (IsLocusKind(reference.Kind) && reference.SubItem == 2) ||
           (reference.Kind >= 8 && reference.Kind <= 11);
}

// The edit modes are tested before the kind, since an edit changes the existing object and must
// not create a second one. Without an editor nothing is done and the result is true.
bool TAddDialogModel::ApplyChoice(const ReferenceStatus& r) {
    if (!Editor) {
        return true;
    }
    TReportEditorForm& editor = *Editor;
    if (PictureEditMode) {
        editor.RebindPicture(r, *EditedPicture);
    } else if (TextEditMode) {
        editor.RebindText(r, *EditedMemo);
    } else if (EditMode) {
        editor.ReplaceUserText(*EditedMemo, UserText);
    } else if (r.Kind == static_cast<int>(TObjectId::UserText)) {
        editor.CreateUserText(UserText);
    } else if (r.Kind == static_cast<int>(TObjectId::UserPicture)) {
        if (!editor.CreateUserPicture(PictureFileName)) {
            // With the name cleared, the next click stops at CheckPicture until another file is
            // chosen.
            PictureFileName.clear();
            return false;
        }
    } else if (IsTextReference(r)) {
        // The undo state is taken before the object is created, so that it holds the page without
        // it.
        editor.Designer().PushUndo();
        editor.CreateBoundText(r);
        editor.Designer().UpdatePage();
    } else {
        editor.Designer().PushUndo();
        editor.CreateBoundPicture(r);
        editor.Designer().UpdatePage();
    }
    return true;
}

// All checks run before ApplyChoice, so a refused click leaves the report unchanged and its reason
// in Error. False with an empty Error means that the picture could not be created.
bool TAddDialogModel::GetObjectButtonClick() {
    Error.clear();
    const ReferenceStatus r = BuildReference();
    if (!CheckPicture(r)) {
        Error = NoPictureMessage;
        return false;
    }
    // The limit counts characters, not bytes, and a text of exactly UserTextLimit passes.
    if ((UserTextBoxVisible || r.Kind == static_cast<int>(TObjectId::UserText)) &&
        TextLength(UserText) > UserTextLimit) {
        Error = TextTooLongMessage;
        return false;
    }
    return ApplyChoice(r);
}

} // namespace Report::Custom
