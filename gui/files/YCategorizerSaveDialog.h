// YCategorizerSaveDialog: the file dialog in save mode with the categorization and the author texts.
#pragma once

#include "gui/files/YFileDialog.h"
#include "presets/YCategorizer.h"

class YCategorizerItemInfoEditor;
class YCategorizerStateEditor;

// A save dialog over the categorizer's folder and file filters whose custom area holds a state editor
// (on the given state's item sets) and an editable info editor (bound to the given record, or its own).
// After ok, StoreCategorization writes the chosen file with its categorization. Main thread.
class YCategorizerSaveDialog : public YFileDialog
{
public:
    // None of the pointers is owned; `state` and `itemInfo` may be null.
    YCategorizerSaveDialog(const YString& id, const YString& title, YCategorizer* categorizer,
                           YCategorizerState* state, YCategorizerItemInfo* itemInfo);

    // The chosen file's path relative to the categorizer's folder: the tree's folder below the root
    // joined with GetFileName.
    YString GetRelativeFileName();
    // Writes the item with the state and the information into the chosen file and records it
    // (YCategorizer::SaveFile); the categorizer's failures pass on.
    void StoreCategorization(YXmlItem& item);

    YCategorizerStateEditor* GetStateEditor() const { return m_stateEditor; }
    YCategorizerItemInfoEditor* GetInfoEditor() const { return m_infoEditor; }

private:
    YCategorizer* m_categorizer;
    YCategorizerState* m_state;
    YCategorizerStateEditor* m_stateEditor = nullptr;
    YCategorizerItemInfoEditor* m_infoEditor = nullptr;
};
