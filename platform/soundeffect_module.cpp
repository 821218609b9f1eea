/*
 * The loadable sound module: its exported factory returns a new effect that the caller owns. Each
 * play stops the current sound before starting the new file.
 */
#include "platform/soundeffect.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

class QtSoundEffect final : public jx::SoundEffect {
public:
    void play(const QString& localFile) override {
        effect_.stop();
        effect_.setSource(QUrl::fromLocalFile(localFile));
        effect_.play();
    }

private:
    QSoundEffect effect_;
};

} // namespace

extern "C" Q_DECL_EXPORT jx::SoundEffect* jxMakeSoundEffect() {
    return new QtSoundEffect;
}
