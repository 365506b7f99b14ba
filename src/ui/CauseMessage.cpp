/*
 * Copies the current match's cause sentence into a label, leaving the label untouched when there
 * is no sentence.
 */
#include "ui/CauseMessage.h"

#include <string>

#include "match/GameController.h"
#include "platform/ui/Text.h"

void ShowCauseMessage(platform::Text* const _label) {
    const GameController* game = GameController::instance.Get();
    if (!_label || !game || game->CauseSentence().empty()) return;
    _label->text = std::string(game->CauseSentence());
}
