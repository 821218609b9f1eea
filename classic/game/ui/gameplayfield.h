#pragma once

// MGAME1: the black playfield. It paints the game's controls as the model holds them (paddle,
// ball, blocks, spare balls, score and bonus strip, intro texts) and turns pointer moves and
// button releases into calls on the model. The labels on it are painted, not widgets, so the
// pointer over them acts exactly as over the field.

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    game::GameSession& session_;
    const game::GameIntro& intro_;
};

} // namespace jx
