// The node of the GUI tree and the base of every widget: owned children (index 0 is topmost:
// painted last, hit first), a name to be found by, events, the shared text and fill styles,
// painting with clipping, hit testing, mouse delivery, key routing along the focused children,
// focus and sibling order, and reading a control list of the screen file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/GuiComponent.h"

class TGuiControl;
class TGuiSiblingBook;

using TGuiNotifyEvent = std::function<void(TGuiControl* Sender)>;
using TGuiMouseEvent = std::function<void(TGuiControl* Sender, const TPoint& Point, TGuiMouseEventKind Kind,
                                          TGuiMouseButton Button, TGuiShift Shift)>;
using TGuiKeyEvent = std::function<void(TGuiControl* Sender, uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift)>;

enum : int32_t {
  GuiIdName = 0x80000,
  GuiIdDrawFx = 0x80001,
  GuiIdFont = 0x80002,
  GuiIdBkgrnd = 0x80003,
  GuiIdBorder = 0x80004,
  GuiIdSelected = 0x80005,
  GuiIdDisabledFont = 0x80006,
};

// Widget properties are numbered from here in registration order.
constexpr int32_t GuiIdOwn = 0xA000;

class TGuiControl : public TGuiComponent {
 public:
  TGuiControl();
  ~TGuiControl() override;

  // Makes a T with its class defaults as Parent's last child and returns it (owned by Parent).
  template <class T>
  static T* Create(TGuiControl* Parent) {
    auto C = std::make_unique<T>();
    T* Raw = C.get();
    Parent->AddChild(std::move(C));
    return Raw;
  }

  const TGuiClassInfo& ClassInfo() const override;
  static void RegisterProperties(TGuiClassInfo& Info);
  // Publishes one of the shared styles: "font", "bkgrnd", "border", "selected", "disabledfont"
  // (any letter case); any other key adds nothing.
  static void AddCommonProperty(TGuiClassInfo& Info, std::string_view Key);

  TGuiValue GetProperty(int32_t Id) const override;
  void SetProperty(int32_t Id, const TGuiValue& Value) override;
  TGuiFill* GetFillProperty(int32_t Id) override;
  void SetFillProperty(int32_t Id, const TGuiFill& Source) override;
  TGuiFont* GetFontProperty(int32_t Id) override;
  void SetFontProperty(int32_t Id, const TGuiFont& Source) override;

  std::string Name;
  TGuiFont Font;
  TGuiFill Bkgrnd;
  TGuiFill Border;
  TGuiFill Selected;
  uint32_t DrawFx = GuiFxOpaque;
  TGuiFont DisabledFont;
  bool Hover = false;

  TGuiMouseEvent OnMouse;
  TGuiKeyEvent OnKey;
  TGuiNotifyEvent OnClick;
  TGuiNotifyEvent OnDblClick;
  TGuiNotifyEvent OnMouseEnter;
  TGuiNotifyEvent OnMouseLeave;

  TGuiControl* Parent() const { return FParent; }
  // Position of the focused child; -1 none. A position, not a reference: moving other children
  // past it hands the focus to whichever child lands there.
  int32_t FocusIndex() const { return FFocusIndex; }

  // Children.
  int32_t ChildCount() const { return static_cast<int32_t>(FChildren.size()); }
  TGuiControl* GetChild(int32_t Index) const;
  int32_t IndexOfChild(const TGuiControl* Control) const;
  // Appends; the first child ever added while no child has the focus takes it, hidden or not.
  int32_t AddChild(std::unique_ptr<TGuiControl> Control);
  // Detaches Control and hands it back (nullptr when it is no child).
  std::unique_ptr<TGuiControl> RemoveChild(TGuiControl* Control);
  // Detaches and destroys Control with its subtree.
  static void Free(TGuiControl* Control);
  // Last to first; the focus index is left as it was.
  void FreeChildren();
  // What the edits and radio buttons among the children keep about each other.
  TGuiSiblingBook& SiblingBook();
  // Depth first, the control itself first; ASCII letters compared without case.
  TGuiControl* FindControl(std::string_view Name);

  // Geometry, computed anew through the parents at every call.
  TRect GetAbsoluteRect() const;
  TRect GetClipRect() const;
  TPoint ScreenToClient(const TPoint& P) const;

  // Frame.
  void Update();
  void Paint();

  // Input.
  virtual TGuiControl* ControlAt(const TPoint& P);
  void MouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift Shift);
  void KeyEvent(uint8_t Key, TGuiKeyEventKind Kind, TGuiShift Shift);

  // Focus and order.
  void PickFocus();
  virtual void SetFocus();
  bool IsFocused() const;
  void BringToFront();
  void SendToBack();
  // Form windows are raised again when they take the mouse capture.
  virtual bool IsFormWindow() const { return false; }

  // Reads one control list of the screen file under this control. False on any failure; what
  // was read before it stays in the tree.
  bool LoadFromStream(TStream& S);

 protected:
  virtual void DoUpdate() {}
  virtual void DoDraw() {}
  virtual void DoMouseEvent(const TPoint&, TGuiMouseEventKind, TGuiMouseButton, TGuiShift) {}
  virtual void DoKeyEvent(uint8_t, TGuiKeyEventKind, TGuiShift) {}
  void DoShow() override;
  void DoHide() override;
  // The root drops its references into a subtree that leaves the tree.
  virtual void ForgetControl(TGuiControl*) {}
  // Runs once the control has joined its parent's children (edits take their Tab order then),
  // and as it is about to leave them.
  virtual void DoAttach() {}
  virtual void DoDetach() {}
  // The focused child, nullptr when the index designates none.
  TGuiControl* FocusedChild() const { return GetChild(FFocusIndex); }
  TGuiControl* Root();

  // Raises on any failure (see LoadFromStream).
  void ReadChildren(TStream& S, int32_t Level);

 private:
  std::vector<std::unique_ptr<TGuiControl>> FChildren;
  TGuiControl* FParent = nullptr;
  int32_t FFocusIndex = -1;
  std::unique_ptr<TGuiSiblingBook> FSiblingBook;  // made when a child first needs it
};
