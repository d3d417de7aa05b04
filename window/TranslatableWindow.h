// The base of the program's windows. It owns the window's text catalogue, registers the captions of
// the window's controls in it and, when a language file exists, replaces every caption and message by
// the file's text.
#pragma once

#include "lang/Catalogue.h"
#include "window/ProgramPlaces.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class QTranslator;

namespace listora {

// Labels whose tag is this or more keep their caption: the translation neither collects nor sets it.
inline constexpr int kUntranslatedTag = 10001;
// The name of the dynamic property that holds a label's tag (0 when unset).
inline constexpr char kTagProperty[] = "tag";

class TranslatableWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TranslatableWindow(ProgramPlaces places, QWidget* parent = nullptr);
    ~TranslatableWindow() override;

    const Catalogue& language() const { return m_language; }
    // The keys of the language file whose texts did not fit and were left built in.
    const std::vector<std::string>& ignoredLanguageKeys() const { return m_ignoredLanguageKeys; }
    const ProgramPlaces& places() const { return m_places; }

    // The owner's name, a full stop and the control's name, e.g. "ToolsFrm.Button6".
    static std::string componentKey(const QObject* owner, const QObject* control);
    // Face "MS Sans Serif"; size, colour and style stay.
    static void useLanguageFont(QFont& font);

protected:
    // Makes the window the owner of a control it created and gives the control its component name.
    template <class Control> Control* own(Control* control, const char* name)
    {
        control->setObjectName(QString::fromLatin1(name));
        m_components.emplace_back(control);
        m_owned.insert(control);
        return control;
    }

    // The creation sequence: collect the captions, register "FormCaption" and the messages, then apply
    // the language file when there is one: the user's own, otherwise `chosenFile` (may be empty). Errors
    // end it silently; the window keeps the texts it has. Qt's own texts (the buttons of message boxes,
    // the file dialogs) then follow the language the catalogue names under "Locale".
    void createTranslation(const std::string& chosenFile = {});
    // Registers the window's message keys; the base window has none.
    virtual void initMessages() {}
    Catalogue& mutableLanguage() { return m_language; }

    // One pass over the controls the owner owns, in creation order: collect registers their captions,
    // apply sets them from the catalogue.
    void scanComponents(QWidget* owner, bool collect);
    // Registers a control's caption under its component key unless the caption is blank.
    void addComponentText(const QObject* owner, const QObject* control, const QString& text);

private:
    std::vector<QWidget*> ownedBy(QWidget* owner) const;
    void scanComponent(QWidget* owner, QWidget* control, bool collect);
    void scanStatusBar(QWidget* owner, class PanelStatusBar* bar, bool collect);
    void applyLanguageFontEverywhere();
    void useQtTranslations();

    ProgramPlaces m_places;
    Catalogue m_language;
    std::vector<std::string> m_ignoredLanguageKeys;
    std::vector<QPointer<QWidget>> m_components; // in creation order
    std::unordered_set<const QObject*> m_owned;
    std::unique_ptr<QTranslator> m_qtTexts;
};

} // namespace listora
