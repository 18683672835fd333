// YControl: the base of every control and window: tree, flags, tags, captions, sizes, layouts and lock.
#pragma once

#include "core/containers/YFlagSet.h"
#include "core/containers/YTagBase.h"
#include "core/events/YEventTarget.h"
#include "core/sync/YERWLock.h"
#include "graphics/YColor.h"
#include "graphics/YRectT.h"
#include "graphics/YVector2DT.h"
#include "gui/controls/YControlEvents.h"
#include "gui/controls/YControlMessage.h"
#include "gui/controls/YRouteData.h"
#include "presets/YPresetBase.h"
#include "text/YContent.h"
#include "text/YControlVocabulary.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>
#include <vector>

class YBitmap;
class YCaptionButton;
class YControl;
class YDocumentationContext;
class YCursor;
class YDrawer;
class YDrawerOpenGL;
class YLayout;
class YMessageRoute;
class YRenderer;
struct YRouteMemory;
class YStringList;
class YStyle;
class YValue;
class YXmlItem;

// The flag bits of YControl::Flags. Bits 88 to 127 belong to derived controls.
enum YControlFlag : int
{
    Collapsed = 0,
    Collapsable = 1,
    InLayout = 2,
    FixedInScroll = 3,
    LayoutDone = 4,
    LayoutSaveRatio = 5,
    Transparent = 6,
    PressFeedback = 7,
    Visible = 9,
    HelpKeys = 10,
    UseParentHelp = 11,
    LeftPressed = 12,
    MiddlePressed = 13,
    RightPressed = 14,
    Enabled = 15,
    TabStop = 16,
    Capturing = 17,
    Tracking = 18,
    InDialogRun = 19,
    Shown = 20,
    CloseOnEscape = 21,
    StretchX = 22,
    StretchY = 23,
    TopLevel = 24,
    HostEmbedded = 25,
    MoveByCaption = 26,
    MoveInProgress = 27,
    Active = 30,
    AutoDetectMinimalSize = 31,
    AutoSize = 32,
    HasNativeWindow = 33,
    IgnoresParentContentSwitch = 34,
    OverlayControl = 35,
    StyleDecoration = 36,
    Plastic = 37,
    AdaptSize = 38,
    FirstLayoutDone = 39,
    PlasticAdaptSize = 40,
    MoveToScreenCenter = 41,
    AutoSaveState = 42,
    StateLoaded = 43,
    SaveWindowPos = 44,
    EnableSaveState = 45,
    SizesDetected = 46,
    // The control's own inversion setting; the style's IsInverted combines it (exclusive or) with the
    // inverted colours the style prepares for its background.
    InvertSelf = 47,
    GeometryRestored = 48,
    Initialized = 51,
    SaveSubcontrolState = 52,
    WholeWindowRepaint = 53,
    FreeChildrenSize = 54,
    ShowsButtonDown = 55,
    SaveStateOnAccept = 56,
    HelpGroup = 57,
    SubcontrolHelp = 58,
    FreeWindowSize = 59,
    LayoutsSize = 60,
    MetricFrame = 61,
    CloseOnDeactivate = 62,
    PostsMouseDown = 63,
    ConfirmApplicationClose = 64,
    Arranged = 65,
    ContentEnabled = 66,
    FixedMinimalSize = 67,
    AcceptsFiles = 68,
    CollapseWhenSwitchedOff = 69,
    TakesMouse = 70,
    // Set while a button without background shows highlighted; a content control of the type "empty"
    // or "nobackground" then fills its background with the contrast of the style's colour 1.
    ContrastFill = 71,
    Documented = 72,
    NoAutoCapture = 73,
    // Texts of the control get the style's text shadow (set by the constructor).
    TextShadow = 74,
    RatioFromMinimalSize = 75,
    ModelessRun = 76,
    SaveWindowSize = 77,
    DocProductTitle = 78,
    FitWidth = 80,
    FitHeight = 81,
    ShrinkWindowOnCollapse = 82,
    DocContents = 83,
    GrewWindowOnExpand = 84,
    UpperCaseText = 85,
    IgnoreContentWidth = 86,
    ViewOnly = 87,
};

// Pending repaint rectangles and paint bookkeeping of a control, guarded by the process paint lock.
struct YPaintingInfo
{
    // Control coordinates: what the renderer collected since the last pass.
    YRectT<int> InvalidRect{0, 0, -1, -1};
    // Control coordinates: what the current pass paints here.
    YRectT<int> PaintRect{0, 0, -1, -1};
    uint8_t HasInvalidRect = 0;
    uint8_t HasPaintRect = 0;
    // Window coordinates (windows only): what the next flush hands to the window system.
    YRectT<int> WindowRect{0, 0, -1, -1};
    uint8_t HasWindowRect = 0;
};

// The window-system calls the controls core makes. Headless bodies by default (nothing shown, a
// 1920 x 1080 screen, no window drawer); the window system installs its own, tests install recorders.
class YControlSeams
{
public:
    virtual ~YControlSeams() = default;
    // Tells dispatch that a control was hidden (message "Hidden").
    virtual void DispatchHidden(YControl* control);
    // Tells dispatch that a control's collapse state changed (message "CollapseChanged").
    virtual void DispatchCollapseChanged(YControl* control);
    // Moves the keyboard focus on from a control that became unable to hold it.
    virtual void FocusNext(YControl* control);
    // The window's layout pass.
    virtual void LayoutWindow(YControl* window);
    // Hides a window's native window.
    virtual void HideWindow(YControl* window);
    // The window's title changed.
    virtual void SetTitle(YControl* window, const YString& title);
    // The usable area of the screen that shows the window (inclusive rectangle).
    virtual YRectT<int> GetScreenArea(YControl* window);
    // Runs a window modally where it stands (ShowModalAtMouse placed it); the modal result.
    virtual int32_t ShowModalAtMouse(YControl* window);
    // The mouse position on the screen.
    virtual YVector2DT<int> GetMousePosition();
    // Gathers and shows the help of `control` in its window's help window.
    virtual void ShowHelpWindow(YControl* window, int32_t mode, YControl* control);
    // The drawer on the window's pixels (clip reset to the whole window); null when the window has none.
    virtual YDrawer* GetWindowDrawer(YControl* window);
};

// The seams in use (never null). `seams` null restores the headless ones; the caller keeps ownership.
YControlSeams& YGetControlSeams();
void YSetControlSeams(YControlSeams* seams);

// The yes/no question a window with ConfirmApplicationClose asks before it closes (the window as the
// question's parent, the translated text, "Yes" the default); true when the user agrees. The question
// boxes install it; while none is installed (null) every close is agreed to. Returns the one replaced.
using YCloseQuestion = bool (*)(YControl* window, const YString& text);
YCloseQuestion YSetCloseQuestion(YCloseQuestion question);

// The base of every control and window. A control belongs to exactly one window (`Window`, itself for
// a window), which owns the style pointer, the renderer and the reader/writer lock its controls use.
// The parent owns its children; deleting a control deletes its subtree. Every operation that touches
// shared state takes the window's lock (mode 0 queries, mode 1 changes) when the window has one;
// a control whose window has no lock runs unlocked. Not for the audio thread: audio-side changes
// reach controls through the module tick.
class YControl : public YPresetBaseT<YEventTarget>
{
public:
    // A control appended to `parent`'s children (no lock taken); without parent it is its own window
    // without lock. An empty id becomes the text of a process-wide counter ("0", "1", ...).
    YControl(YControl* parent, const YString& id);
    YControl(const YControl&) = delete;
    YControl& operator=(const YControl&) = delete;
    // Tears the subtree down in its order (owned windows, caption, layouts, renderer and style data,
    // children, parent's list), and clears what the window and the ancestors keep of this control.
    ~YControl() override;

    // The registry of element names for control trees described in XML (gui/controls/YXmlLoader.h).
    class YXmlLoader;

    // Creates the children described by the element's sub-elements (unknown names are skipped with
    // their subtree); with `addToLayout` each new control goes into this control's current layout.
    void LoadChildrenXml(YXmlItem& item, bool addToLayout);

    // --- Virtual operations ---------------------------------------------------------------------------

    // Reads the control's attributes from an XML item in their order and creates its children; an
    // unknown "layoutplacement" name throws "Invalid YAlignment identifier to parse ({0}).".
    virtual void LoadXml(YXmlItem& item);
    // Undoes Initialize on the subtree.
    virtual void Deinitialize();
    // Called at the start of Initialize and of the minimal-size pass. Base: empty.
    virtual void PrepareLayout() {}
    // The content's size. Base: (0, 0).
    virtual YVector2DT<int> GetContentSize() { return {0, 0}; }
    // Base: GetContentSize.
    virtual YVector2DT<int> GetPreferredContentSize() { return GetContentSize(); }
    // Bit 0 horizontal, bit 1 vertical: whether growing the control is useful.
    virtual int32_t GetStretchFlags();
    // Minimal size from the current sizes of the children (the control alone).
    virtual void ComputeMinimalSize();
    // Inner length along the other axis for a plastic control; the base throws "Service ... is not
    // implemented.".
    virtual int32_t ComputePlasticControlSize(int axis, int32_t length);
    // Receives InnerRect and ClientRect right after the style computed them. Base: empty.
    virtual void AdjustClientRect(YRectT<int>& /*inner*/, YRectT<int>& /*client*/) {}
    // Prepares the control for display: style and renderer data, rectangles, layouts, visible rect.
    virtual void Initialize();
    // After a window's native frame was set. Base: empty.
    virtual void WindowResized(YVector2DT<int> /*size*/, YVector2DT<int> /*size2*/) {}
    // Visual state bits for the style: 1 effectively enabled, 2 focused, 4 holding the capture with
    // PressFeedback, 8 left button down inside with ShowsButtonDown.
    virtual uint8_t GetState();
    // Paints the background through the style; true when the control is painted on top.
    virtual bool PaintBackground(YDrawer& drawer);
    // Paints the control. Base: empty.
    virtual void Paint(YDrawer& /*drawer*/) {}
    // Repaints the visible rectangle.
    virtual void Actualise();
    // Base: false.
    virtual bool AcceptsFocus() { return false; }
    // Whether the control generates help of its own, so that its help caption button stays without a
    // help text. Base: false.
    virtual bool HasOwnHelp() { return false; }
    // Expands and enables the control, switches its content on, clears AutoSaveState and
    // CloseOnDeactivate, then resets every child on screen.
    virtual void ResetToDefault();
    // Base: empty.
    virtual void OnCollapsedChanged() {}
    // Sets the size (write lock); see the sizing rules.
    virtual void SetSize(YVector2DT<int> size);
    // Base: empty.
    virtual void ApplyValue() {}

    // --- Virtual operations of contents, changes, state and drag and drop ------------------------------

    // A spare 32-bit value; base 0 (nothing calls it).
    virtual int32_t GetSpareValue() { return 0; }
    // A colour of the control's own for a style colour index in a paint state; the style takes it when its
    // alpha is not 0. Base all zero (the style's own colour).
    virtual YColor GetCustomColor(int32_t /*index*/, uint8_t /*state*/) { return YColor(0, 0, 0, 0); }
    // Writes "info" with the help text, when there is one, into a documentation item.
    virtual void GenerateHelp(YXmlItem& item);
    // Asks for help on `control` (mode 0 help keys, 1 the help caption button): a control passes the
    // request to its window, a window shows its help window (the window system's).
    virtual void ShowHelp(int32_t mode, YControl* control);
    // Documents the control. Base: empty.
    virtual void GenerateDoc(YDocumentationContext* /*context*/) {}
    // Calls OnChange at once with the control as sender; a YException of a handler ends the call
    // quietly, any other exception is traced as "SYSTEM EXCEPTION! ExecuteOnChange". Never throws.
    virtual void ExecuteOnChange();
    // Posts OnChange to the process-wide event processor with the control as sender.
    virtual void PostOnChange();
    // Whether the control would accept what `source` drags to `point` (control coordinates). Base: false.
    virtual bool DragOver(YControl* /*source*/, YVector2DT<int> /*point*/) { return false; }
    // Whether the control took the drop. Base: false.
    virtual bool Drop(YControl* /*source*/, YVector2DT<int> /*point*/) { return false; }
    // Tells the drag's source how its drag ended. Base: empty.
    virtual void DragDropFinished(YControl* /*target*/, YVector2DT<int> /*point*/, bool /*accepted*/) {}
    // Takes dropped file names; base: the parent's answer, false without a parent.
    virtual bool AcceptFiles(const YStringList& names);
    // Stores the control's state ("collapsed" of a collapsable control, the kept caption buttons, the
    // children's states in sub-items named by their ids, a window's geometry); true when anything was
    // stored (read lock).
    virtual bool SaveState(YXmlItem& item);
    // Applies a state stored by SaveState (write lock); a child without a sub-item applies its value.
    virtual void LoadState(YXmlItem& item);

    // --- Help and documentation (gui/help/) --------------------------------------------------------------

    // Gathers the help of `control` (parents with UseParentHelp, sub-controls, the kind's usage) and
    // shows it in the help window; mode 1 shows "Sorry, no help is defined for this control." when
    // nothing is found, mode 0 then shows nothing.
    void ShowHelpWindow(int32_t mode, YControl* control);
    // The help of the control's caption buttons and visible sub-controls as one styled text; empty
    // without SubcontrolHelp.
    static YString CollectSubcontrolHelp(YControl* control);
    // The help caption button: documents the window (HTML and PDF) in documentation mode with Command,
    // Option and Shift held; otherwise ShowHelp(1, this).
    void OnHelpButton();
    // With exactly Command and Shift of the three held on a native window: saves a screenshot.
    void DocumentOnModifiers();
    // The current picture of the control's window (wait cursor shown meanwhile).
    void CaptureWindowImage(YBitmap& out);
    // Shows the window, documents it as a sub-window and closes it.
    void ShowAndDocumentWindow(YDocumentationContext* context, const YString& anchor, int32_t mode);
    // Writes the documentation of the control and of what the walk reaches below it.
    void GenerateDocText(YDocumentationContext* context);
    // Documents the control as a window of its own; mode -1 nests it inside a running walk, 0 never, a
    // positive value always. An empty anchor becomes the id; "#" documents it again each time. Throws
    // "Window has been unexpectedly closed." when the control is not on screen.
    void GenerateSubWindowDoc(YDocumentationContext* context, YString& anchor, int32_t mode);
    // Whether some descendant has a help text (the control's own is not looked at).
    bool HasHelpInSubtree() const;
    // Lets a window fall back to the size its contents need.
    void ResetToMinimalSize();
    // Keeps native and posted events running for `milliseconds` (at least one round).
    void WaitPumpingEvents(int32_t milliseconds);
    // Writes this window's page ("index.htm" with its "images") and returns the page's path.
    YString GenerateHtmlDocumentation();
    // The page, then its PDF through the outside converter, under a progress window; reports its own
    // failures in an error box.
    void GenerateDocumentationPdf();
    // Saves a numbered picture of the control's window in the screenshots folder; reports its own
    // failures in an error box.
    void SaveScreenshot();
    // Saves the picture of this control cut out of the context's window image; the attributes of its
    // img tag (empty when the context holds no usable image).
    YString GenerateDocImage(YDocumentationContext* context, const YString& prefix);
    // The same for a caption button of this control.
    YString GenerateCaptionButtonDocImage(YCaptionButton* button, YDocumentationContext* context,
                                          const YString& prefix);

    // --- Input, focus, capture, cursors, painting and top-level windows ---------------------------------
    // (gui/controls/YControlInput.cpp, YControlFocus.cpp, YControlPaint.cpp, YControlWindow.cpp)

    // The owner argument of ShowModal and ShowModeless that keeps the current owner.
    static YControl* const kKeepOwner;

    // The first look at a message at each control on its route (`child`: the child under the mouse,
    // or the focus path for keys; may be null); non-zero stops the routing below this control.
    virtual int32_t PreviewMessage(YControl* child, YControlMessage* message);
    // A message nothing on its route handled (default controls and the window).
    virtual int32_t ProcessUnhandledMessage(YControlMessage* message);
    // The target's own handling; non-zero when handled.
    virtual int32_t ProcessMessage(YControlMessage* message);
    // Forced loss of the mouse capture down the chain; the capture then goes back to what the mouse is
    // over.
    virtual void LoseCapture();
    // Takes the mouse capture (the mouse is over this control): CaptureGained.
    virtual void SetCapture();
    // Gives it up, with the chain below: CaptureLost.
    virtual void ReleaseCapture();
    // The standard cursor (YStdCursor value) at `point` (control coordinates); a control may fill
    // `custom` with a cursor object of its own.
    virtual int32_t GetCursor(YVector2DT<int> point, YCursor*& custom);
    // Shows the window and runs it modally; the modal result (2 at once without a native window).
    // `owner`: null none, kKeepOwner the current one, else that control's window.
    virtual int32_t ShowModal(YControl* owner);
    // Shows the window as a modeless dialog and returns.
    virtual void ShowModeless(YControl* owner);
    // Posts OnClose with this control as sender.
    virtual void PostOnClose();
    // Whether the close button may close the window. Base: with ConfirmApplicationClose the answer of
    // the close question (YSetCloseQuestion), else true.
    virtual bool CanClose();

    // Routes a message from this control down and handles it; non-zero when some control did.
    // Exceptions of handlers pass to the caller.
    int32_t DispatchMessage(YControlMessage* message);
    // Moves a mouse message's position into `target`'s window and dispatches it there.
    int32_t ForwardMessage(YControl* target, YControlMessage* message);
    // The first visible child whose visible rectangle holds the point (window coordinates), or null.
    YControl* FindChildAt(YVector2DT<int> point);
    // The deepest visible descendant under the point, or this control.
    YControl* FindControlAt(YVector2DT<int> point);
    // Keeps the mouse capture in step with a positional message.
    void TrackMouseOver(YVector2DT<int> point, YControl* child);
    void PreDispatch(YControlMessage* message);
    int32_t FireClickEvents(YControlMessage* message, int32_t result);
    // Appends the control to its window's default controls.
    void RegisterDefaultControl();
    // Processes the native events already queued while this window holds off their input.
    void FlushMessagesOfThisWindow();

    // IsEffectivelyEnabled without the lock, for callers that hold it: enabled itself and through every
    // ancestor, whose ContentEnabled counts unless the control ignores it.
    static bool IsEnabledUpTheTree(const YControl* control);

    // Focus.
    void SetFocus();
    bool CanTakeFocus();
    void FocusNext();
    void FocusPrevious();
    YControl* FindNextFocusable();
    YControl* FindPreviousFocusable();
    // Builds the window's focus ring over this subtree (depth first).
    void InitFocusChain();
    YControl* LinkFocusChain(YControl* previous);
    // Makes the control (a button) the window's default control: bit 91, bold font, registered.
    void SetAsDefault();

    // Mouse positions, capture and cursors. Without a native window positions are (0, 0).
    YVector2DT<int> GetMousePositionInWindow();
    YVector2DT<int> GetMousePosition();
    // Moves the pointer (unless in tablet mode); where the pointer is afterwards, control coordinates.
    YVector2DT<int> SetMousePosition(YVector2DT<int> point);
    static YVector2DT<int> GetScreenMousePosition();
    YVector2DT<int> GetScreenPosition();
    // Whether the point (window coordinates) lies in the visible rectangle.
    bool ContainsPoint(YVector2DT<int> point);
    void SetCaptureChild(YControl* child);
    // The press capture of this control, and its steps up the tree.
    void CaptureMouse();
    void ReleaseMouse();
    void SetCapturePath(YControl* child);
    void ClearCapturePath();
    void SetCursorForPoint(YVector2DT<int> point);
    void UpdateCursor();
    // The process-wide tablet mode: the pointer is never moved.
    static void SetTabletMode(bool on);

    // Painting (the window's renderer, the paint lock, the window system's invalidation).
    void Invalidate();
    bool RenderRect(const YRectT<int>& rect);
    void RenderAll();
    // Hands the window's pending rectangle to the window system.
    void FlushInvalidation();
    void CollectInvalidRegion(const YRectT<int>* extra);
    void PaintInvalidRegion();
    // One paint pass over the subtree; exceptions end the pass quietly.
    void PerformPaintDispatch();
    // Switches the window to painting straight into an OpenGL drawer (its context is current);
    // `fullRepaint` is where the drawer tells whether each frame paints the whole window. A YException
    // of the drawer's set-up passes on.
    void UseOpenGLRenderer(YDrawerOpenGL* drawer, bool* fullRepaint);
    YVector2DT<int> GetOffsetInParent() const;

    // Top-level windows.
    void InitWindow(YControl* owner, const YString& title, int8_t style, YVector2DT<int> position,
                    YVector2DT<int> size, bool viewOnly);
    void CreateNativeWindow(const YString& title, int8_t style, YVector2DT<int> position,
                            YVector2DT<int> size, YControl* ownerWindow, bool viewOnly);
    void MakeNativeWindow(int8_t style, bool viewOnly);
    // Embeds the window into a host's native window (0: takes it out).
    void AttachToNativeView(uint64_t view);
    void SetOwnerWindow(YControl* owner);
    void DestroyNativeWindow();
    // Moves the window to `position`, kept inside the screen area.
    void SetWindowPosition(YVector2DT<int> position);
    // The usable screen area near the control's centre (anywhere without one), inclusive.
    static YRectT<int> GetScreenArea(YControl* control);
    void ShowWindow();
    // The window's layout pass (first pass: state, adapt sizes, minimal sizes, shape, centring).
    void LayoutWindow();
    void UpdateNow();
    void BringToFront();
    void ShowAndActivate();
    void CloseWindow(int32_t result);
    void Close();
    void HideWindow();
    void HandleWindowHidden();
    YControl* IsBlockedByModal();
    YControl* FindTopmostModalWindow();
    YControl* GetBlockingModalWindow();
    void PumpEvents();
    bool IsNativeWindowVisible();
    bool IsMaximized();
    void MaximizeWindow();
    void RestoreWindow();
    void ToggleMaximized();
    void MinimizeWindow();
    // The close button: Close when CanClose agrees.
    void OnCloseButton();

    // Moving and resizing under the mouse (gui/windows/YControlMoves.cpp). Points are window
    // coordinates. The edges: OR of 1 left, 2 right, 4 top, 8 bottom.

    // The edges whose border the point lies in; 0 when collapsed, fixed, maximised, with ResizeBorder 0
    // or where a child covers the point (read lock).
    virtual int32_t HitTestResizeBorder(YVector2DT<int> point);
    // Starts a resize of `edges` grabbed at `point` (nothing when maximised) (write lock).
    virtual void StartResizing(YVector2DT<int> point, int32_t edges);
    // Starts a move grabbed at `point` (nothing when maximised) (write lock).
    virtual void StartMoving(YVector2DT<int> point);
    // One step of a running move or resize; true when one runs.
    bool TrackMove(YVector2DT<int> point);
    // Ends a running move or resize; true when one ended (write lock).
    bool EndTracking(YVector2DT<int> point);
    // Fills TrackingPosition and TrackingSize (screen) for a resize by TrackingMode to `point`.
    void ComputeResizeRect(YVector2DT<int> point);
    // Takes Position (and with `withSize` the size) from the native frame (read lock).
    void SyncWithNativeWindow(bool withSize);
    // Moves the native window to a screen position (read lock).
    void MoveNativeWindow(YVector2DT<int> position);
    // Position and size from a screen rectangle (inclusive), then the native frame (read lock).
    void SetWindowRect(const YRectT<int>& rect);
    // Shows or hides the previewed frame of a resize (read lock).
    void ShowResizeFrame();
    void HideResizeFrame();
    // A top-level window outside a host's view.
    bool CanMoveByDragging();
    // Whether the window's style places the point in the caption bar.
    bool IsInCaptionBar(YVector2DT<int> point);
    // False when the window, or a dialog run chain above it, is embedded in a host (write lock).
    bool CanMinimize();

    // Window state files (gui/windows/YControlWindowState.cpp): "Window_<Id>.winstate" in the product's
    // user data folder, written when the window is hidden and read by its first layout.

    // The path of the window's state file; empty without a module. "/", NUL and the ids "." and ".."
    // become "_" in the name (read lock).
    YString GetWindowStateFileName();
    // Writes the window's state file (temporary name, then renamed); a YException is dropped (read lock).
    bool SaveWindowState();
    // Reads and applies the window's state file when it exists; a file that fails to parse or lies beyond
    // a user file's limits (YXmlItem::UserFileLimits) is renamed "<name>.damaged" and the window keeps
    // its defaults (write lock). 1 when a state was applied.
    int32_t LoadWindowState();
    // The window's part of SaveState: "windowposx/y", "windowsizex/y", "maximized"; true when the
    // position was stored.
    bool SaveWindowGeometry(YXmlItem& item);
    // The window's part of LoadState: maximises, or places the stored rectangle inside the screen area.
    void LoadWindowGeometry(YXmlItem& item);

    // Drag and drop (gui/windows/YControlDragDrop.cpp). One process-wide drag, held by YWindows.

    // Makes this control the source of a new drag; mouse messages go by position from now on. Never
    // throws.
    void StartDragDrop();
    // Completes a running drag at this control (the LeftUp routed to it): Drop here, DragDropFinished
    // at the source. Never throws; the drag is over in any case.
    void FinishDragDrop(YControlMessage* message);
    // Dropped file names (full paths) for the window: the nearest control under the mouse, or above it,
    // with AcceptsFiles takes them; false when none did or files may not be dropped now.
    bool DropFiles(const YStringList& names);
    // False while a window flushes its messages or a modal window blocks this one.
    bool CanDropFiles();

    // --- Tree ------------------------------------------------------------------------------------------

    bool IsWindow() const { return Window == this; }
    // The lock of the window (null before the control is in a window that has one).
    YERWLock* GetLock() const { return Window == nullptr ? nullptr : Window->Lock.get(); }
    // Makes a parentless control a window: creates its lock and sets TopLevel. Headless part of
    // InitWindow: the native window comes with the window system.
    void MakeWindow();
    // Deletes the children from index `from` on (skipping style decorations when from > 0); true when
    // the focus was inside a deleted subtree.
    bool DeleteChildren(int from);
    // Moves all children, the client control and the layouts to `target`.
    void MoveChildrenTo(YControl* target, bool keepSizes);
    // Deletes all layouts.
    void RemoveLayouts();
    // The ids of the control and its ancestors, root first, each cut to `maxLength` characters, joined
    // by "_"; empty ids are skipped.
    YString GetIdPath(int maxLength) const;
    bool IsCollapsed() const;
    bool IsEffectivelyEnabled() const;
    bool IsVisibleOnScreen() const;
    bool ContainsFocus() const;
    bool HasFocus() const;
    bool HoldsCapture() const;
    // The effective size: CollapsedSize while collapsed (0 components fall back to Size), else Size.
    YVector2DT<int> GetEffectiveSize() const;
    int32_t GetXInParent() const;
    int32_t GetYInParent() const;
    YRectT<int> GetRectInParent() const;
    // The window's style, or the process default style; may be null.
    YStyle* GetEffectiveStyle() const;

    // --- Properties (15.102's setters with their follow-ups) ---------------------------------------------

    // Drops the rich caption; unless type and text (ignoring case and accents) are unchanged, sets both,
    // passes the text to a native window as its title and lays the control out again.
    void SetCaption(const YString& caption, int32_t captionType);
    void SetCaption(const YString& caption) { SetCaption(caption, CaptionType); }
    const YString& GetCaption() const { return Caption; }
    void SetHelp(const YString& help);
    void SetControlType(int32_t type);
    void SetCaptionType(int32_t type);
    // Which standard caption buttons the caption shows (bit 3: help).
    void SetCaptionButtons(uint8_t flags);
    void SetFont(int32_t font) { Font = font; }
    int32_t GetFont() const { return Font; }
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    // Collapses or expands the control and its collapse ring. Once the window is laid out the window is
    // laid out again: a collapse with ShrinkWindowOnCollapse lets it take the height its content needs,
    // one after an expansion that grew the window (GrewWindowOnExpand) gives that growth back.
    void SetCollapsed(bool collapsed);
    // Sets or clears one flag bit under the window's write lock and does nothing else (SetVisible and
    // SetEnabled also lay out, repaint and move the focus). Every change of a flag that routing reads
    // (Visible, Enabled, ContentEnabled, TakesMouse, IgnoresParentContentSwitch, Collapsed) on a control
    // in a window goes through the write lock, here or in a setter: routing keeps what it read while
    // nobody writes.
    void SetStateFlag(int bit, bool on = true);
    void SetClientControl(YControl* client);
    // Lays the control out again: the window's layout pass for a window, else its subtree.
    void RecomputeLayout();
    // The style's standard size and layout border for the control type; the minimal size becomes (0, 0).
    // No lock, no relayout.
    void SetStandardSize();

    // --- Dialog rows (gui/widgets/YDialogHelpers.cpp) --------------------------------------------------

    // A bottom row, ahead of every other layout, with the icon-only buttons "buttonok" (modal value 1)
    // and "buttoncancel" (2); both become default buttons unless `noDefault` (write lock).
    void AddStandardButtons(int32_t noDefault);
    // A label "<control id>Label" left of `control` in the current layout (a new two-column grid when
    // there is none); only the control stretches. The label (a child of this control) (write lock).
    YControl* AddLabeledControl(const YContent& label, YControl* control);

    // --- Value controls by kind (gui/widgets/values/YValueControlHelpers.cpp) ---------------------------
    // Kinds: 0 a slider, 1 a knob, 2 a value button (the editor modes "Sliders", "Knobs", "Buttons").

    // A labelled slider or value button, or a knob that shows the label itself and spans two columns
    // of the current layout (a new two-column grid when there is none); null for another kind.
    YControl* AddValueControl(int32_t kind, const YContent& label, const YString& id, YValue* value,
                              uint8_t flags);
    // AddValueControl with the process-wide editor mode as the kind.
    YControl* AddDefaultValueControl(const YContent& label, const YString& id, YValue* value, uint8_t flags);
    // As AddValueControl, but kinds 1 and 2 both give a value button.
    YControl* AddSliderOrValueButton(int32_t kind, const YContent& label, const YString& id, YValue* value,
                                     uint8_t flags);
    // A slider (kind 0) or a value button (kinds 1 and 2) as a child, without label and layout; null for
    // another kind.
    YControl* CreateSliderOrValueButton(int32_t kind, const YString& id, YValue* value, uint8_t flags);

    // --- Sizing --------------------------------------------------------------------------------------

    // The minimal-size pass over the subtree.
    void ComputeMinimalSizes();
    // Searches, in four steps, a plastic size whose aspect approaches PlasticRatio times the screen's;
    // raises `width` and `height` to the high end found (write lock).
    void ComputePlasticAdaptSize(int32_t& width, int32_t& height);
    // Runs ComputeMinimalSize on every control with AdaptSize, children first.
    void ComputeAdaptSizes();
    void Resize(YVector2DT<int> size);
    void ResetStandardSizes();
    void RecomputeSize();
    void LayoutSubtree();
    void SetStyle(YStyle* style);
    void AdoptStyle(YControl* other);
    // Places `child` in `rect` (parent coordinates) by its ratios, border and placement.
    static void PlaceInRect(YControl* child, const YRectT<int>& rect);
    // One axis of a placement: the position; `length` in/out.
    static int32_t PlaceAlongAxis(const YControl* control, int32_t ratio, int32_t border, int32_t start,
                                  int32_t end, bool atStart, bool atEnd, int32_t& length);
    // Places the client control in the rectangle the layouts left.
    void PlaceClientControl(YControl* client, const YRectT<int>& rect);
    void ComputeWindowOrigin();
    // The outer extent along the other axis a plastic control needs (axis 0: width given).
    static int32_t GetPlasticSize(YControl* control, int axis, int32_t extent);
    int32_t PlasticOtherLength(int axis, int32_t outerLength);
    // Keeps a window inside the usable screen area.
    static void FitToScreen(YControl* window);
    static void CenterOnScreen(YControl* window);

    // --- Painting --------------------------------------------------------------------------------------

    // Marks a rectangle (control coordinates) for repainting through the window's renderer.
    bool InvalidateRect(const YRectT<int>& rect);
    // The control's background and, unless collapsed, the control itself.
    static void PaintControl(YControl* control, YDrawer& drawer);

    // --- Members in declared order -----------------------------------------------------------------------

    YFlagSet<128> Flags;
    YTagSet<16> Tags;
    YString Id;
    YStyle* Style = nullptr;
    std::unique_ptr<YRenderer> Renderer;
    std::vector<YControl*> Children;
    YControl* Window = nullptr;
    std::vector<YControl*> DefaultControls;
    YControl* Parent = nullptr;
    YControl* NextInFocusChain = nullptr;
    YControl* PreviousInFocusChain = nullptr;
    YVector2DT<int> Position{0, 0};
    YVector2DT<int> Size{0, 0};
    YVector2DT<int> MinimalSize{0, 0};
    YVector2DT<int> MaximalSize{0x7fffffff, 0x7fffffff};
    YVector2DT<int> MinimalClientSize{0, 0};
    YVector2DT<int> CollapsedSize{0, 0};
    YVector2DT<int> ScrollOffset{0, 0};
    YVector2DT<int> WindowOrigin{0, 0};
    YRectT<int> InnerRect{0, 0, -1, -1};
    YRectT<int> ClientRect{0, 0, -1, -1};
    YRectT<int> LayoutRect{0, 0, -1, -1};
    YRectT<int> VisibleRect{0, 0, -1, -1};
    float PlasticRatio = 1.0f;
    YControl* CollapseLink = nullptr;
    // The client layout's extra space, or the grid's spans (low 16 bits horizontal, high vertical).
    int32_t LayoutParameter = 0;
    YVector2DT<int> LayoutRatio{100, 100};
    YVector2DT<int> LayoutBorder{0, 0};
    YControl* ClientControl = nullptr;
    std::vector<std::unique_ptr<YLayout>> Layouts;
    YLayout* Layout = nullptr;
    uint8_t LayoutPlacement = 1;
    YPaintingInfo PaintingInfo;
    YString Caption;
    std::unique_ptr<YContent> CaptionContent;
    int32_t CaptionType = 0;
    int32_t ControlType = int32_t(YControlType::Control);
    int32_t Font = 0;
    uint8_t CaptionButtonFlags = 15;
    YString Help;

    // --- Events, caption buttons and the rich caption -----------------------------------------------------

    YOnClickEvent OnClick;
    YOnClickEvent OnRightClick;
    YOnClickEvent OnMiddleClick;
    YOnClickEvent OnMouseDown;
    YOnClickEvent OnDoubleClick;
    YOnClickEvent OnRightDoubleClick;
    YOnClickEvent OnMiddleDoubleClick;
    YOnNotifyEvent OnChange;
    YOnNotifyEvent OnApply;
    YOnNotifyEvent OnClose;
    YOnKeyboardShortcut OnKeyboardShortcut;
    // Owned; deleted before the children.
    std::vector<std::unique_ptr<YCaptionButton>> CaptionButtons;

    // Takes the button (owned from now on) and becomes its owner.
    void AddCaptionButton(YCaptionButton* button);
    // Inserts the button (owned) at `index` clamped to 0 ... count; its owner is left as it is.
    void InsertCaptionButton(int index, YCaptionButton* button);
    // Deletes every caption button; nothing is laid out again.
    void ClearCaptionButtons();
    // A handle sharing the rich caption, or a new single-line text content of the caption text (flags
    // 24, not stored) (read lock).
    YContent GetCaptionContent() const;
    // The rich caption becomes a handle sharing `content`, made single line (16); nothing is laid out.
    void SetCaptionContent(const YContent& content);
    // The control's rectangle in its window's coordinates (effective size).
    YRectT<int> GetWindowRect() const;
    // Shows `window` modally at the mouse for `owner`: its minimal sizes, the mouse position kept on the
    // screen, then the modal run of the window system; the modal result.
    static int32_t ShowModalAtMouse(YControl* window, YControl* owner);
    YControl* FocusedControl = nullptr;
    YControl* FocusPath = nullptr;
    YControl* Label = nullptr;
    YControl* CaptureChild = nullptr;
    YControl* CapturePath = nullptr;
    int32_t ModalResult = 0;
    YControl* Owner = nullptr;
    std::vector<YControl*> OwnedWindows;
    int8_t ResizeBorder = 6;
    // Window only: a bitmap of its own, painted as the window's background at its own size instead of the
    // style's background; such a window has no resize border and takes no shape from the style (owned;
    // null for none).
    std::unique_ptr<YBitmap> BackgroundBitmap;
    uint8_t TrackingMode = 0;
    YVector2DT<int> TrackingPosition{0, 0};
    YVector2DT<int> TrackingSize{0, 0};
    std::unique_ptr<YERWLock> Lock;
    // What routing read of the control under its window's lock (YMessageRoute); routing's alone.
    mutable YRouteData RouteData;
    // A window's last route of a positional message (YMessageRoute); routing's alone.
    std::unique_ptr<YRouteMemory> RouteMemory;

    // Horizontal and vertical spans of a grid-placed control.
    int16_t GetHSpan() const { return int16_t(LayoutParameter & 0xffff); }
    int16_t GetVSpan() const { return int16_t(uint32_t(LayoutParameter) >> 16); }
    void SetSpans(int16_t h, int16_t v)
    {
        LayoutParameter = int32_t(uint16_t(h) | (uint32_t(uint16_t(v)) << 16));
    }

    // The process-wide counter of anonymous ids (tests reset nothing; they read it).
    static int32_t PeekIdCounter();
    // The process-wide default of CloseOnDeactivate for new controls.
    static void SetCloseOnDeactivateDefault(bool on);

private:
    // DispatchMessage with what the route down the tree already knows of this control.
    int32_t RouteMessage(YControlMessage* message, YMessageRoute& route);
    // The default ProcessMessage of keys and activation changes.
    int32_t ProcessKeyOrActivation(YControlMessage* message);
    // Clears what the window system and YWindows keep of a dying control; destroys its native window.
    void ForgetInWindowSystem();
    void ReleaseRenderData();
    void ResetBookkeeping();
    void ForgetInWindowAndAncestors();
    // Splices the control (or its whole subtree) out of the focus ring it is linked into.
    void UnlinkFromFocusChain();
    void UnlinkSubtreeFromFocusChain();
    void ArrangeInside();
    void ComputeVisibleRect();
    void SetWindowInSubtree(YControl* window);
    bool SubtreeAcceptsFiles() const;
};

// A top-level window: a parentless control made a window for `owner` with a title.
class YWindow : public YControl
{
public:
    YWindow(YControl* owner, const YString& id, const YString& title, int32_t style);
};

// A scoped hold of a control's window lock in mode 0 (read) or 1 (write); nothing without a lock.
class YControlLocker
{
public:
    YControlLocker(const YControl* control, int32_t mode)
        : m_lock(control == nullptr ? nullptr : control->GetLock())
        , m_mode(mode)
    {
        if (m_lock == nullptr)
            return;
        if (m_mode == YERWLock::ModeRead)
            m_lock->AcquireRead();
        else
            m_lock->Acquire(m_mode);
    }
    YControlLocker(const YControlLocker&) = delete;
    YControlLocker& operator=(const YControlLocker&) = delete;
    ~YControlLocker()
    {
        if (m_lock == nullptr)
            return;
        if (m_mode == YERWLock::ModeRead)
            m_lock->ReleaseRead();
        else
            m_lock->Release(m_mode);
    }

private:
    YERWLock* m_lock;
    int32_t m_mode;
};
