#pragma once

// MGAME1: the black playfield. It paints the game's controls as the model holds them (paddle,
// ball, blocks, spare balls, score and bonus strip, intro texts) and turns pointer moves and
// button releases into calls on the model. The labels on it are painted, not widgets, so the
// pointer over them acts exactly as over the field.

#include "classic/game/model/playfieldpicture.h"

#include <QStaticText>
#include <QWidget>

namespace jx::game {
class GameSession;
class GameIntro;
} // namespace jx::game

namespace jx {

class GamePlayfield : public QWidget {
    Q_OBJECT
public:
    GamePlayfield(game::GameSession& session, const game::GameIntro& intro, QWidget* parent);

    // After a tick or an input: repaints the parts of the field whose picture changed.
    void refresh();

signals:
    // A pointer move or button release has been handed to the game.
    void inputHandled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The intro's two texts laid out once per page; a fade only changes their colour.
    const QStaticText& introText(QStaticText& cache, const std::string& text, int width);

    game::GameSession& session_;
    const game::GameIntro& intro_;
    game::PlayfieldPicture shown_, next_;
    QStaticText intro1_, intro2_;
};

} // namespace jx
