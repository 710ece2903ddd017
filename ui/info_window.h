// The four help windows of the menu "Info": small tool windows showing German
// texts in framed groups. A click on one of the texts marked as closing
// closes the window.
#pragma once

#include <QWidget>
#include <vector>

namespace tolvane3::ui {

// Texts in the window's standard font unless a style says otherwise.
enum class InfoTextStyle { Standard, Red, Blue, Fixed, Signature };

struct InfoFrame {
    const char* name;
    const char* caption;
    int x, y, width, height;  // twips, inside the window
};

struct InfoText {
    const char* name;
    int frame;                // index into InfoPage::frames
    int x, y, width, height;  // twips, inside the frame
    const char* text;
    bool closes;  // one of the window's closing labels
    InfoTextStyle style = InfoTextStyle::Standard;
};

struct InfoLine {
    const char* name;
    int frame;
    int x1, y1, x2, y2;  // twips, inside the frame
};

struct InfoPage {
    const char* windowName;
    const char* caption;
    int clientWidth, clientHeight;  // twips
    int screenX, screenY;           // twips, top-left of the client area
    std::vector<InfoFrame> frames;
    std::vector<InfoText> texts;
    std::vector<InfoLine> lines;
};

// The four pages, by their window names.
const InfoPage& frmInfoPage();
const InfoPage& frmParaPage();
const InfoPage& frmImpPage();
const InfoPage& frmAdvPage();

class InfoWindow : public QWidget {
    Q_OBJECT

public:
    // A parentless tool window that deletes itself when closed.
    explicit InfoWindow(const InfoPage& page);

    // Shows the window at its place on the screen.
    void ShowAtItsPlace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Label_Click();

    const InfoPage& page_;
};

}  // namespace tolvane3::ui
