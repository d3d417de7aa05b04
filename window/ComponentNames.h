// The component name of every control of the main window, by its role. The names are data, not names
// for code: a language file keys its captions by them ("ToolsFrm.Button6=Group"), and each control
// carries its name as its object name. This table is the one place that knows them by role; the table
// of built-in captions (lang/WindowCaptions.cpp) holds them only inside those catalogue keys.
#pragma once

#include "lang/WindowCaptions.h"

namespace listora::componentName {

inline constexpr const char* window = kMainWindowName;
inline constexpr char tabs[] = "PageControl1";
inline constexpr char statusBar[] = "StatusBar1";
inline constexpr char listToolsTab[] = "TabSheet1";
inline constexpr char mailHeaderTab[] = "TabSheet2";
inline constexpr char aboutTab[] = "TabSheet8";
inline constexpr char updateTab[] = "TabSheet10";

// The list tab, top to bottom.
inline constexpr char folderHint[] = "Label28";
inline constexpr char promotionLink[] = "Label25";
inline constexpr char listFolderButton[] = "Button16";
inline constexpr char sourceListCaption[] = "Label2";
inline constexpr char sourceCount[] = "Label27";
inline constexpr char sourceListNote[] = "Label18";
inline constexpr char chooseSourcesButton[] = "Button11";
inline constexpr char sourceList[] = "edtSourceAddr";
inline constexpr char outputPathCaption[] = "Label3";
inline constexpr char outputPathNote[] = "Label24";
inline constexpr char outputPath[] = "edtOutAddr";
inline constexpr char chooseOutputButton[] = "Button12";
inline constexpr char aboutLink[] = "Label26";

// The inputs of the operation rows. The rows themselves, with their buttons and notes, are laid out
// from the table of operations (ops/Operations.cpp), which names their controls.
inline constexpr char linesPerFile[] = "SpinEdit1";
inline constexpr char chooseExcludeButton[] = "Button14";
inline constexpr char excludePath[] = "edtExceptFile";
inline constexpr char keywords[] = "Edit1";
inline constexpr char keepDeletedLines[] = "cbxDelete";
inline constexpr char deletedFileCaption[] = "Label35";
inline constexpr char suffixPanel[] = "Panel3";
inline constexpr char suffix[] = "Edit2";
inline constexpr char appendUserNames[] = "cbxUser";
inline constexpr char appendDomains[] = "cbxDomain";
inline constexpr char countPerDomain[] = "CheckBox1";
inline constexpr char chooseKnownButton[] = "Button28";
inline constexpr char knownAddressesPath[] = "edtExceptFile2";
inline constexpr char containingKeywords[] = "edtGet";

inline constexpr char slowNote[] = "Label16";
inline constexpr char busyPanel[] = "Panel1";
inline constexpr char busyCaption[] = "Label17";
inline constexpr char progressBar[] = "Animate1";
inline constexpr char cancelButton[] = "btnCancel";

// The other tabs.
inline constexpr char readHeadersButton[] = "btnRead";
inline constexpr char aboutCaption[] = "lblCaption";
inline constexpr char termsText[] = "Label42";
inline constexpr char contactsText[] = "Label43";
inline constexpr char versionText[] = "Label44";
inline constexpr char refreshButton[] = "SpeedButton43";
inline constexpr char updatePage[] = "WebBrowser1";

} // namespace listora::componentName
