// The screen file reader and the class registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiLabel.h"
#include "gui/GuiRadioButton.h"
#include "gui/GuiRegistry.h"

namespace {

// Builds screen files byte by byte with ScreenBytes, passes them to the fixture's Load and
// inspects the tree under Root(). A load that fails keeps the controls and properties read up to
// that point, so the tests look at partial trees too and begin again with a new TGuiBase. For the
// large screen, TSiblingsModel computes the expected orders and checks by itself, and it has to
// receive the same changes in the same order as the controls. CountControls counts descendants and
// leaves out the control it is given.
size_t CountControls(const TGuiControl* C) {
  size_t N = 0;
  for (int32_t I = 0; I < C->ChildCount(); ++I) N += 1 + CountControls(C->GetChild(I));
  return N;
}

// The 96-byte example: one button "b", caption "OK", font 0 in $FFC56A31.
std::vector<uint8_t> WorkedExample() {
  // The sizes add up to 96: 4 for the screen count, 14 for the class name with its length, 4 for
  // the property count, 14 for Name, 18 for Caption, 38 for the font and 4 for the child count.
  ScreenBytes B;
  B.I32(1).Str("TGuiButton").I32(3);
  B.Text("Name", 2, "b").Text("Caption", 2, "OK");
  B.Font("Font", 0, 0xFFC56A31, 0xFFC56A31, 1.0, 0, 0.0);
  B.I32(0);
  return B.Bytes;
}

TEST_F(GuiTest, WorkedExampleFieldByField) {
  const std::vector<uint8_t> Bytes = WorkedExample();
  ASSERT_EQ(Bytes.size(), 96u);
  // Integers are little-endian: the count 1, then the length 10, then the ten letters of the class
  // name.
  const std::vector<uint8_t> Head = {0x01, 0, 0, 0, 0x0A, 0, 0, 0, 'T', 'G', 'u', 'i', 'B', 'u', 't', 't', 'o', 'n'};
  EXPECT_TRUE(std::equal(Head.begin(), Head.end(), Bytes.begin()));
  // 0xFFC56A31 with its lowest byte first.
  const std::vector<uint8_t> Colour = {0x31, 0x6A, 0xC5, 0xFF};
  EXPECT_TRUE(std::search(Bytes.begin(), Bytes.end(), Colour.begin(), Colour.end()) != Bytes.end());
  ASSERT_TRUE(Load(Bytes));
  ASSERT_EQ(Root()->ChildCount(), 1);
  auto* Button = dynamic_cast<TGuiButton*>(Root()->GetChild(0));
  ASSERT_NE(Button, nullptr);
  EXPECT_EQ(Button->Name, "b");
  EXPECT_EQ(Button->Caption, "OK");
  EXPECT_EQ(Button->Font.FontIndex, 0);
  EXPECT_EQ(Button->Font.Color1, 0xFFC56A31u);
  EXPECT_EQ(Button->Font.Color2, 0xFFC56A31u);
  EXPECT_EQ(Button->Font.Scale, 1.0);
  EXPECT_EQ(Button->Font.Effects, 0);
  EXPECT_EQ(Button->Font.Spacing, 0.0);
  EXPECT_EQ(Button->ChildCount(), 0);
  EXPECT_EQ(Button->Width(), 90);  // class defaults stay where the file says nothing
  // The control is named "b": lookup ignores letter case.
  EXPECT_EQ(Gui->FindControl("B"), Button);
  EXPECT_EQ(Root()->FocusIndex(), 0);
}

// Two screens, the first with a label and a button, then a fill, a bool, a strings-kind text.
std::vector<uint8_t> Fixture() {
  // "one" holds "two" and "three", while "four" stands beside "one". Name comes first in each
  // control's properties, which the offsets in the cut-short test depend on.
  ScreenBytes B;
  B.I32(2);
  B.Str("TGuiLabel").I32(2).Text("Name", 2, "one").Fill("Bkgrnd", 1, 2, 3, 4, 1);
  B.I32(2);
  B.Str("tguilabel").I32(3).Text("Name", 2, "two").Text("Text", 2, "hello world").Text("WordWrap", 3, "True").I32(0);
  B.Str("TGuiButtonEdit").I32(2).Text("Name", 2, "three").Text("Left", 0, "-7").I32(0);
  B.Str("TGuiButton").I32(1).Text("Name", 2, "four").I32(0);
  return B.Bytes;
}

TEST_F(GuiTest, CutShortAtEveryByteFailsAndKeepsWhatWasRead) {
  const std::vector<uint8_t> Full = Fixture();
  // The whole file must load, so that the failures below come from the cut alone.
  ASSERT_TRUE(Load(Full));
  const std::vector<std::string> Names = {"one", "two", "three", "four"};
  // Where each control's entry (its class name) starts: it exists from the byte after its name.
  std::vector<size_t> Created;
  for (const char* Class : {"TGuiLabel", "tguilabel", "TGuiButtonEdit", "TGuiButton"}) {
    const std::string C(Class);
    // Each search starts where the last class name ended. From the beginning, "TGuiButton" would
    // be found inside "TGuiButtonEdit" and give the wrong offset. The search heeds letter case, so
    // "TGuiLabel" and "tguilabel" stay apart.
    auto It = std::search(Full.begin() + static_cast<std::ptrdiff_t>(Created.empty() ? 0 : Created.back()), Full.end(),
                          C.begin(), C.end());
    Created.push_back(static_cast<size_t>(It - Full.begin()) + C.size());
  }
  for (size_t Len = 0; Len < Full.size(); ++Len) {
    // Reset first, so the old GUI is gone before the new one is made on the same device;
    // assignment alone would have both alive for a moment.
    Gui.reset();
    Gui = std::make_unique<TGuiBase>(Device);
    const std::vector<uint8_t> Cut(Full.begin(), Full.begin() + static_cast<std::ptrdiff_t>(Len));
    EXPECT_FALSE(Load(Cut)) << Len;
    // A control exists from the moment its class name is read.
    size_t Expected = 0;
    // The first class name ends at 4 + 4 + 9 = 17, so a cut to 16 bytes leaves no control and a
    // cut to 17 leaves one.
    for (size_t At : Created) Expected += Len >= At ? 1 : 0;
    EXPECT_EQ(CountControls(Root()), Expected) << Len;
    // Its name is there once the name entry is complete; the first entry of each is the name.
    for (size_t I = 0; I < Names.size(); ++I) {
      // After the class name come the property count, the length and four letters of "Name", the
      // kind byte, the value's length and the value. For "one" this is 17 + 17 + 3 = 37.
      const size_t NameEnd = Created[I] + 4 + 4 + 4 + 1 + 4 + Names[I].size();
      EXPECT_EQ(Gui->FindControl(Names[I]) != nullptr, Len >= NameEnd) << Len << " " << Names[I];
    }
  }
}

TEST_F(GuiTest, CutShortKeepsPropertiesAppliedSoFar) {
  const std::vector<uint8_t> Full = Fixture();
  // Cut inside the first label's fill: its name is set, the fill is not.
  const std::string Bk = "Bkgrnd";
  const auto It = std::search(Full.begin(), Full.end(), Bk.begin(), Bk.end());
  // Keeps the property name (6), the kind byte (1) and two of the four colours (8).
  const std::vector<uint8_t> Cut(Full.begin(), It + 6 + 1 + 8);
  EXPECT_FALSE(Load(Cut));
  ASSERT_EQ(Root()->ChildCount(), 1);
  auto* L = dynamic_cast<TGuiLabel*>(Root()->GetChild(0));
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Name, "one");
  // The first colour was in the file but is not applied: a fill takes effect once it has been read
  // whole.
  EXPECT_EQ(L->Bkgrnd.GetColor(0), 0xFFFFFFFFu);
}

TEST_F(GuiTest, FullFixtureTreeAndFocus) {
  ASSERT_TRUE(Load(Fixture()));
  TGuiControl* One = Gui->FindControl("one");
  ASSERT_NE(One, nullptr);
  EXPECT_EQ(One->Bkgrnd.GetColor(3), 4u);
  auto* Two = dynamic_cast<TGuiLabel*>(Gui->FindControl("two"));
  ASSERT_NE(Two, nullptr);
  EXPECT_EQ(Two->Text(), "hello world");
  EXPECT_TRUE(Two->WordWrap);
  auto* Three = dynamic_cast<TGuiButton*>(Gui->FindControl("three"));
  ASSERT_NE(Three, nullptr);
  EXPECT_EQ(Three->Bounds.Left, -7);
  EXPECT_EQ(Three->Parent(), One);
  EXPECT_NE(dynamic_cast<TGuiButton*>(Gui->FindControl("four")), nullptr);
}

// RootChildren is what is left under the root after Load, also when it fails. A control is made
// before its properties are read, so a bad property leaves 1, while a class that cannot be made
// leaves 0.
struct BadCase {
  const char* What;
  std::vector<uint8_t> Bytes;
  bool Loads;
  int32_t RootChildren;
};

std::vector<BadCase> BadCases() {
  // Count must equal the number of entries Props writes, since it goes into the file as given. The
  // closing zero is the child count.
  auto One = [](const std::string& Class, const std::function<void(ScreenBytes&)>& Props, int32_t Count) {
    ScreenBytes B;
    B.I32(1).Str(Class).I32(Count);
    Props(B);
    B.I32(0);
    return B.Bytes;
  };
  std::vector<BadCase> Cases;
  Cases.push_back({"empty list", ScreenBytes().I32(0).Bytes, true, 0});
  Cases.push_back({"negative count", ScreenBytes().I32(-5).Bytes, false, 0});
  // The form already exists when its child count turns out to be negative, hence one child.
  Cases.push_back({"negative child count", ScreenBytes().I32(1).Str("TGuiForm").I32(0).I32(-1).Bytes, false, 1});
  Cases.push_back({"empty file", {}, false, 0});
  Cases.push_back({"unknown class", One("TGuiThing", [](ScreenBytes&) {}, 0), false, 0});
  // A scroll bar, like the root class below, is a control class that a screen file cannot name, so
  // it fails as an unknown class does.
  Cases.push_back({"scroll bar", One("TGuiScroll", [](ScreenBytes&) {}, 0), false, 0});
  Cases.push_back({"root class", One("TGuiTaskbar", [](ScreenBytes&) {}, 0), false, 0});
  Cases.push_back({"unpublished fill", One("TGuiButton", [](ScreenBytes& B) { B.Fill("Selected", 1, 1, 1, 1, 1); }, 1), false, 1});
  // Font is a known property, but not a fill. Fill and font entries must match a property of their
  // own kind, while text entries that match nothing are passed over.
  Cases.push_back({"font sent as fill", One("TGuiButton", [](ScreenBytes& B) { B.Fill("Font", 1, 1, 1, 1, 1); }, 1), false, 1});
  Cases.push_back({"unknown font", One("TGuiLabel", [](ScreenBytes& B) { B.Font("Nope", 0, 0, 0, 1, 0, 0); }, 1), false, 1});
  // The entry after the unknown one is there because reading has to go on behind it.
  Cases.push_back({"unknown text property skipped", One("TGuiButton", [](ScreenBytes& B) { B.Text("Wobble", 0, "x").Text("Name", 2, "n"); }, 2), true, 1});
  Cases.push_back({"fill name with a text kind ignored", One("TGuiButton", [](ScreenBytes& B) { B.Text("Bkgrnd", 2, "x"); }, 1), true, 1});
  Cases.push_back({"negative string length", One("TGuiButton", [](ScreenBytes& B) { B.Str("Caption").U8(2).I32(-3); }, 1), true, 1});
  Cases.push_back({"value that does not convert", One("TGuiButton", [](ScreenBytes& B) { B.Text("Width", 0, "wide"); }, 1), false, 1});
  Cases.push_back({"integer beyond 32 bits", One("TGuiButton", [](ScreenBytes& B) { B.Text("Width", 0, "99999999999"); }, 1), false, 1});
  // The length is far larger than the file, and the load has to fail before a control is made.
  Cases.push_back({"length beyond the file", ScreenBytes().I32(1).I32(0x7FFFFFF0).Bytes, false, 0});
  Cases.push_back({"huge count", ScreenBytes().I32(0x7FFFFFFF).Bytes, false, 0});
  Cases.push_back({"NaN scale", One("TGuiButton", [](ScreenBytes& B) { B.Font("Font", 0, 0, 0, std::nan(""), 0, 0); }, 1), false, 1});
  Cases.push_back({"infinite spacing", One("TGuiButton", [](ScreenBytes& B) { B.Font("Font", 0, 0, 0, 1, 0, HUGE_VAL); }, 1), false, 1});
  return Cases;
}

TEST_F(GuiTest, FailuresAndToleratedEntries) {
  for (const BadCase& C : BadCases()) {
    Gui.reset();
    Gui = std::make_unique<TGuiBase>(Device);
    EXPECT_EQ(Load(C.Bytes), C.Loads) << C.What;
    EXPECT_EQ(Root()->ChildCount(), C.RootChildren) << C.What;
  }
}

TEST_F(GuiTest, EntriesApplyInFileOrderAndNegativeLengthIsEmpty) {
  ScreenBytes B;
  // Both spellings name the same property, so the later entry leaves 9.
  B.I32(1).Str("TGuiButton").I32(3).Text("Left", 0, "5").Text("LEFT", 0, "9");
  // No characters follow a negative length. If the reader moved by it in either direction, the
  // child count would no longer line up.
  B.Str("Caption").U8(2).I32(-3);
  B.I32(0);
  ASSERT_TRUE(Load(B.Bytes));
  auto* Btn = dynamic_cast<TGuiButton*>(Root()->GetChild(0));
  ASSERT_NE(Btn, nullptr);
  EXPECT_EQ(Btn->Bounds.Left, 9);
  EXPECT_EQ(Btn->Caption, "");
}

TEST_F(GuiTest, ChildrenOfSpec1AreButtons) {
  ScreenBytes B;
  B.I32(2);
  // The parent's name decides the child's class, which works because properties come before
  // children in the file. The match heeds letter case: under "Spec1" the child stays a label.
  B.Str("TGuiLabel").I32(1).Text("Name", 2, "spec1").I32(1).Str("TGuiLabel").I32(0).I32(0);
  B.Str("TGuiLabel").I32(1).Text("Name", 2, "Spec1").I32(1).Str("TGuiLabel").I32(0).I32(0);
  ASSERT_TRUE(Load(B.Bytes));
  EXPECT_NE(dynamic_cast<TGuiButton*>(Root()->GetChild(0)->GetChild(0)), nullptr);
  EXPECT_NE(dynamic_cast<TGuiLabel*>(Root()->GetChild(1)->GetChild(0)), nullptr);
}

TEST_F(GuiTest, FocusSkipsControlsTheirOwnPropertiesHide) {
  ScreenBytes B;
  B.I32(4);
  B.Str("TGuiLabel").I32(1).Text("Visible", 3, "False").I32(0);
  B.Str("TGuiLabel").I32(1).Text("Visible", 3, "false").I32(0);
  B.Str("TGuiLabel").I32(1).Text("Enabled", 3, "False").I32(0);
  B.Str("TGuiLabel").I32(0).I32(0);
  ASSERT_TRUE(Load(B.Bytes));
  // Children 0 and 1 are hidden. Child 2 is disabled but visible, and that is enough to take the
  // focus index.
  EXPECT_EQ(Root()->FocusIndex(), 2);
  Gui.reset();
  Gui = std::make_unique<TGuiBase>(Device);
  ScreenBytes H;
  H.I32(2);
  // "0" counts as false too, and with no visible child left the focus index is -1.
  for (int I = 0; I < 2; ++I) H.Str("TGuiLabel").I32(1).Text("Visible", 3, "0").I32(0);
  ASSERT_TRUE(Load(H.Bytes));
  EXPECT_EQ(Root()->FocusIndex(), -1);
}

TEST_F(GuiTest, NestingBeyond32LevelsFails) {
  // Every level writes a count of 1 that serves as the child count of the level above. The last
  // zero closes the innermost control.
  auto Nest = [](int Depth) {
    ScreenBytes B;
    for (int I = 0; I < Depth; ++I) B.I32(1).Str("TGuiLabel").I32(0);
    B.I32(0);
    return B.Bytes;
  };
  EXPECT_TRUE(Load(Nest(32)));
  TGuiControl* C = Root();
  int Levels = 0;
  while (C->ChildCount() > 0) {
    C = C->GetChild(0);
    ++Levels;
  }
  EXPECT_EQ(Levels, 32);
  Gui.reset();
  Gui = std::make_unique<TGuiBase>(Device);
  EXPECT_FALSE(Load(Nest(33)));
}

// The Tab orders and radio groups of one screen, worked out the plain way: every rule walks all
// the siblings, in the order the screen file and the edits and radio buttons describe.
struct TSiblingsModel {
  // Order has a meaning for edits, Group and Checked for radio buttons; in the other kinds they
  // stay unused.
  struct TKid {
    char Class;  // 'e' edit, 'r' radio button, 'b' anything else
    int32_t Order = 0, Group = 0;
    bool Checked = false;
  };
  std::vector<TKid> Kids;

  // A new edit starts at 0 and moves one past each order it meets that is not below its own,
  // normally ending above the highest. Past the largest order it wraps: with orders 5, largest, 2
  // it becomes 6, then the smallest value, then 3. The order of the siblings therefore matters.
  void Add(char Class) {
    TKid K{Class};
    if (Class == 'e')
      for (const TKid& O : Kids)
        if (O.Class == 'e' && O.Order >= K.Order) K.Order = GuiWrapAdd(O.Order, 1);
    Kids.push_back(K);
  }
  void SetOrder(size_t I, int32_t N) {
    Kids[I].Order = N;
    for (size_t J = Kids.size(); J-- > 0;)
      if (J != I && Kids[J].Class == 'e' && Kids[J].Order == N) SetOrder(J, GuiWrapAdd(N, 1));
  }
  // Unchecks by the groups as they are at this moment. Changing a Group afterwards unchecks
  // nothing, so a group can end up with two checked buttons.
  void Check(size_t I) {
    Kids[I].Checked = true;
    for (size_t J = 0; J < Kids.size(); ++J)
      if (J != I && Kids[J].Class == 'r' && Kids[J].Group == Kids[I].Group) Kids[J].Checked = false;
  }
  // Later kids move down by one, as the children of the real control do.
  void Remove(size_t I) { Kids.erase(Kids.begin() + static_cast<std::ptrdiff_t>(I)); }
  // The edit Tab goes to from edit I.
  size_t NextByTab(size_t I) const {
    // Kids.size() stands for "none found yet". Next is the edit with the nearest higher order,
    // Lowest the one to go around to: with orders 2, 9, 5, Tab goes from 5 to 9 and from 9 to 2.
    size_t Next = Kids.size(), Lowest = Kids.size();
    for (size_t J = 0; J < Kids.size(); ++J) {
      if (Kids[J].Class != 'e') continue;
      if (Lowest == Kids.size() || Kids[J].Order < Kids[Lowest].Order) Lowest = J;
      // Taken in 64 bits, since orders near both ends of the 32-bit range would overflow the
      // difference.
      const int64_t Gap = int64_t{Kids[J].Order} - Kids[I].Order;
      if (J != I && Gap > 0 && (Next == Kids.size() || Gap < int64_t{Kids[Next].Order} - Kids[I].Order)) Next = J;
    }
    return Next < Kids.size() ? Next : Lowest;
  }
};

// A screen of 600 controls whose Tab orders collide and cascade (one reaching the largest order,
// so later ones wrap) and whose radio buttons are checked in turn, some before their group is
// set; then controls freed and added. Every order, check and Tab step is the plain walk's.
TEST_F(GuiTest, TabOrderAndRadioGroupsOfALargeScreen) {
  constexpr int32_t Count = 600;
  TSiblingsModel M;
  ScreenBytes B;
  B.I32(1).Str("TGuiPaint").I32(1).Text("Name", pkString, "big").I32(Count);
  for (int32_t I = 0; I < Count; ++I) {
    // Each run of five gives two edits, two radio buttons and a button. Kid 300 is thus an edit
    // and kid 552 a button, which later steps rely on.
    const char Class = "erbre"[I % 5];
    const std::string Name = "k" + std::to_string(I);
    // Added before its order is set, because the loader also creates the edit first, with an order
    // of its own, and then applies TabOrder.
    M.Add(Class);
    if (Class == 'e') {
      // The orders stay within 0 to 96 while there are 240 edits, so clashes are certain.
      const int32_t Order = I == 300 ? std::numeric_limits<int32_t>::max() : (I * 7) % 97;
      B.Str("TGuiEdit").I32(2).Text("Name", pkString, Name).Text("TabOrder", pkInteger, std::to_string(Order));
      M.SetOrder(static_cast<size_t>(I), Order);
    } else if (Class == 'r') {
      const int32_t Group = I % 3;
      const bool CheckFirst = I % 4 == 1;  // checked while still in group 0, then moved
      B.Str("TGuiRadioButton").I32(3).Text("Name", pkString, Name);
      // The order of the two entries matters: a button checked first clears group 0 and then joins
      // its new group without clearing it; otherwise it clears the group it has joined.
      if (CheckFirst) {
        B.Text("Checked", pkBoolean, "True").Text("GroupIndex", pkInteger, std::to_string(Group));
        M.Check(static_cast<size_t>(I));
        M.Kids.back().Group = Group;
      } else {
        B.Text("GroupIndex", pkInteger, std::to_string(Group)).Text("Checked", pkBoolean, "True");
        M.Kids.back().Group = Group;
        M.Check(static_cast<size_t>(I));
      }
    } else {
      B.Str("TGuiButton").I32(1).Text("Name", pkString, Name);
    }
    B.I32(0);
  }
  ASSERT_TRUE(Load(B.Bytes));
  TGuiControl* Big = Gui->FindControl("big");
  ASSERT_NE(Big, nullptr);

  // The two lists are matched by index. Kids that are neither edit nor radio button have no state
  // to compare.
  auto expectModel = [&](const char* When) {
    SCOPED_TRACE(When);
    ASSERT_EQ(Big->ChildCount(), static_cast<int32_t>(M.Kids.size()));
    for (int32_t I = 0; I < Big->ChildCount(); ++I) {
      const TSiblingsModel::TKid& K = M.Kids[static_cast<size_t>(I)];
      if (auto* E = dynamic_cast<TGuiEdit*>(Big->GetChild(I))) {
        ASSERT_EQ(K.Class, 'e') << I;
        EXPECT_EQ(E->TabOrder(), K.Order) << I;
      } else if (auto* R = dynamic_cast<TGuiRadioButton*>(Big->GetChild(I))) {
        ASSERT_EQ(K.Class, 'r') << I;
        EXPECT_EQ(R->Checked(), K.Checked) << I;
      }
    }
  };
  expectModel("loaded");

  // Edits added while one holds the largest order: theirs wrap.
  for (int32_t I = 0; I < 2; ++I) {
    TGuiControl::Create<TGuiEdit>(Big);
    M.Add('e');
  }
  expectModel("added past the largest order");

  // Freed: the edit holding the largest order, the one holding the highest other order, a
  // checked radio button and a plain button. Edits added then follow the orders left; orders
  // set and buttons checked meet no trace of the freed ones.
  size_t Highest = 0, CheckedRadio = 0;
  for (size_t I = 0; I < M.Kids.size(); ++I) {
    const TSiblingsModel::TKid& K = M.Kids[I];
    // Leaving out 300 finds the highest of the remaining orders. Both searches start at kid 0, an
    // edit that is never checked, so the assertion on CheckedRadio fails if no checked button was
    // found.
    if (K.Class == 'e' && I != 300 && (M.Kids[Highest].Class != 'e' || K.Order > M.Kids[Highest].Order)) Highest = I;
    if (K.Class == 'r' && K.Checked) CheckedRadio = I;
  }
  ASSERT_EQ(M.Kids[300].Order, std::numeric_limits<int32_t>::max());
  ASSERT_TRUE(M.Kids[CheckedRadio].Checked);
  const int32_t FreedGroup = M.Kids[CheckedRadio].Group;
  std::vector<size_t> Freed = {300, Highest, CheckedRadio, 552};
  // Sorted from high to low, since freeing a child shifts those behind it and would make higher
  // indexes wrong.
  std::sort(Freed.rbegin(), Freed.rend());
  for (size_t I : Freed) {
    TGuiControl::Free(Big->GetChild(static_cast<int32_t>(I)));
    M.Remove(I);
  }
  for (int32_t I = 0; I < 3; ++I) {
    TGuiControl::Create<TGuiEdit>(Big);
    M.Add('e');
  }
  for (size_t I = 0; I < M.Kids.size(); ++I)
    if (M.Kids[I].Class == 'e') {
      dynamic_cast<TGuiEdit*>(Big->GetChild(static_cast<int32_t>(I)))->SetTabOrder(std::numeric_limits<int32_t>::max());
      M.SetOrder(I, std::numeric_limits<int32_t>::max());
      break;
    }
  std::vector<size_t> Radios;
  for (size_t I = 0; I < M.Kids.size(); ++I)
    if (M.Kids[I].Class == 'r') Radios.push_back(I);
  // Moved into the freed button's group and then checked, each clears the one before it, which
  // leaves the last checked.
  for (size_t I : {Radios[1], Radios[5], Radios.back()}) {
    auto* R = dynamic_cast<TGuiRadioButton*>(Big->GetChild(static_cast<int32_t>(I)));
    ASSERT_NE(R, nullptr) << I;
    R->GroupIndex = FreedGroup;
    M.Kids[I].Group = FreedGroup;
    R->SetChecked(true);
    M.Check(I);
  }
  expectModel("after freeing and adding");

  // Tab from the first edit, forty times.
  size_t At = 0;
  // Kid 0 is the edit just given the largest order, so the first Tab already goes around to the
  // lowest.
  Big->GetChild(0)->SetFocus();
  for (int Step = 0; Step < 40; ++Step) {
    Feed(*Gui, {{FeedStep::KeyPress, 9}});
    // The model steps from its own last position and not from the focused control, so one wrong
    // step does not go unnoticed later.
    At = M.NextByTab(At);
    EXPECT_TRUE(Big->GetChild(static_cast<int32_t>(At))->IsFocused()) << Step;
  }
}

TEST_F(GuiTest, RegistryNamesAndFiles) {
  EXPECT_EQ(GuiClassRegistry.IndexOfClass("tguibutton"), 6);
  EXPECT_EQ(GuiClassRegistry.IndexOfClass("TGuiButtonEdit"), 9);
  EXPECT_EQ(GuiClassRegistry.IndexOfClass("TGuiScroll"), -1);
  EXPECT_EQ(GuiClassRegistry.CreateControl("Nope", Root()), nullptr);
  EXPECT_FALSE(Root()->LoadFromFile("/nonexistent/gfx.kxq"));
  // Neither the unknown class nor the file that cannot be opened leaves a control behind.
  EXPECT_EQ(Root()->ChildCount(), 0);
}

}  // namespace
