#include "app/comparison_texts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

#include "optics/number_text.h"

namespace ombrelune {

namespace {

// The context of the comparison's texts in the translations.
struct Comparison {
  Q_DECLARE_TR_FUNCTIONS(Comparison)
};

QString Fixed(double value, int decimals) {
  return QString::fromStdString(FormatFixed(value, decimals));
}

QString Signed(double value) {
  return QString::fromStdString(FormatSigned(value, 2));
}

QString Diameter(double mm, bool atLeast) {
  return atLeast ? Comparison::tr("au moins %1 mm").arg(Fixed(mm, 1))
                 : Comparison::tr("%1 mm").arg(Fixed(mm, 1));
}

// Each language quotes a name and adds a detail its own way.
QString Quoted(const QString& path) {
  return Comparison::tr("« %1 »").arg(QFileInfo(path).fileName());
}

QString WithDetail(const QString& text, const QString& detail) {
  return detail.isEmpty() ? text + u'.' : Comparison::tr("%1 : %2").arg(text, detail);
}

QString Value(double v) {
  return QString::fromStdString(FormatFieldValue(v));
}

// The values a kept curve is named by, in the order of the panel, with the
// group whose flag decides whether they count.
struct NamedValue {
  const char* name;
  double TelescopeConfig::*member;
  int TelescopeConfig::*group;  // nullptr: always counts
};

using C = TelescopeConfig;
// The sensor's three sizes are named together, below.
const NamedValue kValues[] = {
    {QT_TRANSLATE_NOOP("Comparison", "Primaire"), &C::primaryDiameter, nullptr},
    {QT_TRANSLATE_NOOP("Comparison", "Focale"), &C::primaryFocalLength, nullptr},
    {QT_TRANSLATE_NOOP("Comparison", "Secondaire"), &C::secondaryDiameter, &C::secondaryEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Tirage secondaire"), &C::secondaryToFocus,
     &C::secondaryEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Porte oculaire"), &C::focuserDiameter, &C::focuserEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Distance porte oculaire"), &C::focuserToFocus,
     &C::focuserEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Lentille correcteur"), &C::correctorDiameter,
     &C::correctorEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Distance lentille"), &C::correctorToFocus,
     &C::correctorEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Grossissement"), &C::correctorMagnification,
     &C::correctorEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Allongement"), &C::correctorShift, &C::correctorEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Filtre"), &C::filterDiameter, &C::filterEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Distance filtre"), &C::filterToFocus, &C::filterEnabled},
};

struct NamedFlag {
  const char* name;
  int TelescopeConfig::*member;
};

const NamedFlag kFlags[] = {
    {QT_TRANSLATE_NOOP("Comparison", "Secondaire"), &C::secondaryEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Porte oculaire"), &C::focuserEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Correcteur"), &C::correctorEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Filtre"), &C::filterEnabled},
    {QT_TRANSLATE_NOOP("Comparison", "Obstruction"), &C::obstructionEnabled},
};

QString OnOff(int flag) {
  return flag != 0 ? Comparison::tr("oui") : Comparison::tr("non");
}

}  // namespace

QString StopNameFr(Stop stop) {
  switch (stop) {
    case Stop::Secondary:
      return Comparison::tr("secondaire");
    case Stop::Focuser:
      return Comparison::tr("porte oculaire");
    case Stop::Corrector:
      return Comparison::tr("correcteur");
    case Stop::Filter:
      return Comparison::tr("filtre");
    case Stop::None:
      break;
  }
  return Comparison::tr("aucun");
}

QString FlatDiagnosisText(const FlatMeasurement& flat, const FlatComparison& comparison) {
  const ProfileFit& fit = flat.fit;
  QStringList lines;
  if (flat.image.CallsItselfLight()) {
    lines << Comparison::tr("Attention : le fichier se dit « %1 », pas un flat.")
                 .arg(QString::fromStdString(flat.image.frameType));
    lines << QString();
  }
  if (comparison.centreSeparable) {
    lines << Comparison::tr("Centre de l'éclairement : %1 mm, %2 mm")
                 .arg(Signed(fit.centreX), Signed(fit.centreY));
  } else {
    lines << Comparison::tr("Centre de l'éclairement : non séparable d'un dégradé de la source");
  }
  lines << Comparison::tr("Dégradé : %1 % par 10 mm")
               .arg(Fixed(1000 * std::hypot(fit.gradientX, fit.gradientY), 2));
  lines << Comparison::tr("Champ pleine lumière mesuré : %1 (prévu : %2)")
               .arg(Diameter(comparison.measuredFieldMm, comparison.measuredFieldAtLeast),
                    Diameter(comparison.predictedFieldMm, comparison.predictedFieldAtLeast));
  lines << Comparison::tr("Diaphragme limitant : %1").arg(StopNameFr(comparison.limitingStop));
  if (comparison.centreWorthChecking) {
    lines << QString();
    lines << Comparison::tr(
                 "Le centre est à %1 mm de celui de l'image. À vérifier, dans cet ordre :")
                 .arg(Fixed(comparison.centreOffsetMm, 2));
    lines << Comparison::tr(
        "1. La source de lumière : tournez le panneau de 180 degrés et refaites un flat ; "
        "si le centre passe de l'autre côté, c'est le panneau qui est inégal.");
    lines << Comparison::tr(
        "2. La caméra : tournez-la de 180 degrés dans le porte oculaire ; si le centre "
        "tourne avec elle, le capteur est décentré dans la caméra ou son adaptateur.");
    lines << Comparison::tr(
        "3. Le porte oculaire ou le correcteur, décentré ou incliné : si rien de ce qui "
        "précède ne déplace le centre, tournez le correcteur dans le porte oculaire et "
        "vérifiez à l'œilleton que le tube vise le centre du secondaire.");
    lines << Comparison::tr(
        "4. La position du secondaire : si rien ne déplace le centre, le secondaire est "
        "décalé le long du tube ou en travers ; recentrez-le sous le porte oculaire.");
  }
  return lines.join(u'\n');
}

QString FlatErrorText(const FlatFailure& failure, const QString& path) {
  const QString name = Quoted(path);
  const QString detail = QString::fromStdString(failure.detail);
  auto withDetail = [&](const QString& text) { return WithDetail(text, detail); };
  switch (failure.fault) {
    case FlatFault::CannotOpen:
      return withDetail(Comparison::tr("Impossible d'ouvrir %1").arg(name));
    case FlatFault::NotFits:
      return Comparison::tr("%1 n'est pas un fichier FITS.").arg(name);
    case FlatFault::Truncated:
      if (failure.first > 0) {
        return Comparison::tr(
                   "%1 est tronqué : son en-tête annonce %2 octets, le fichier en contient %3.")
            .arg(name, QString::number(failure.first), QString::number(failure.second));
      }
      return Comparison::tr("%1 est tronqué.").arg(name);
    case FlatFault::NoImage:
      return Comparison::tr("%1 ne contient pas d'image à deux axes.").arg(name);
    case FlatFault::TooSmall:
      // Multi-argument arg(): a "%2" in a file name is never replaced.
      return Comparison::
          tr("%1 est trop petit pour être mesuré : %2 x %3 pixels, il en faut au moins %4 x %4.")
              .arg(name, QString::number(failure.first), QString::number(failure.second),
                   QString::number(MinFlatSide));
    case FlatFault::TooManyPixels:
      return Comparison::tr("%1 a trop de pixels : %2 x %3.")
          .arg(name, QString::number(failure.first), QString::number(failure.second));
    case FlatFault::ExpandsTooFar:
      return Comparison::tr("%1 dépasserait 1 Gio une fois décompressé.").arg(name);
    case FlatFault::CompressedOther:
      return Comparison::tr("%1 est compressé autrement qu'avec gzip : décompressez-le d'abord.")
          .arg(name);
    case FlatFault::NoLight:
      return Comparison::tr(
                 "%1 ne montre pas de lumière : tous les blocs sont au niveau de l'offset ou "
                 "en dessous.")
          .arg(name);
    case FlatFault::UnknownPitch:
      return Comparison::tr("La taille des pixels de %1 est inconnue.").arg(name);
    case FlatFault::ReadFailed:
      return withDetail(Comparison::tr("Impossible de lire %1").arg(name));
    case FlatFault::CannotWrite:
      return withDetail(Comparison::tr("Impossible d'écrire %1").arg(name));
    case FlatFault::Cancelled:
      break;
  }
  return Comparison::tr("Lecture de %1 annulée.").arg(name);
}

QString SyntheticFlatErrorText(const FlatFailure& failure, const QString& path) {
  switch (failure.fault) {
    case FlatFault::TooSmall:
      return Comparison::tr("À cette taille de pixel, le capteur ne fait aucun pixel.");
    case FlatFault::TooManyPixels:
      return Comparison::tr(
                 "À cette taille de pixel, le capteur ferait %1 x %2 pixels : c'est trop.")
          .arg(QString::number(failure.first), QString::number(failure.second));
    case FlatFault::NoLight:
      return Comparison::tr(
          "Aucune lumière n'atteint le centre du capteur dans cette configuration.");
    default:
      break;
  }
  const QString text = Comparison::tr("Impossible d'écrire %1").arg(Quoted(path));
  return WithDetail(text, QString::fromStdString(failure.detail));
}

QString KeptCurveLabel(const TelescopeConfig& kept, const TelescopeConfig& current) {
  QStringList differences;
  for (const NamedFlag& f : kFlags) {
    if ((kept.*f.member != 0) != (current.*f.member != 0)) {
      differences << Comparison::tr(f.name) + u' ' + OnOff(kept.*f.member) +
                         QStringLiteral(" -> ") + OnOff(current.*f.member);
    }
  }
  for (const NamedValue& v : kValues) {
    // A value of a group that is off in both counts for nothing.
    if (v.group != nullptr && kept.*v.group == 0 && current.*v.group == 0) continue;
    if (kept.*v.member != current.*v.member) {
      differences << Comparison::tr(v.name) + u' ' + Value(kept.*v.member) +
                         QStringLiteral(" -> ") + Value(current.*v.member);
    }
  }
  if (kept.sensorWidth != current.sensorWidth || kept.sensorHeight != current.sensorHeight) {
    differences << Comparison::tr("Capteur %1x%2 -> %3x%4")
                       .arg(Value(kept.sensorWidth), Value(kept.sensorHeight),
                            Value(current.sensorWidth), Value(current.sensorHeight));
  } else if (kept.sensorDiagonal != current.sensorDiagonal) {
    differences << Comparison::tr("Diagonale capteur") + u' ' + Value(kept.sensorDiagonal) +
                       QStringLiteral(" -> ") + Value(current.sensorDiagonal);
  }
  if (differences.isEmpty()) return Comparison::tr("= courbe actuelle");
  QString label = differences.mid(0, 2).join(QStringLiteral(", "));
  if (differences.size() > 2) label += Comparison::tr(" (+%1)").arg(differences.size() - 2);
  return label;
}

QString FlatReadoutText(double share) {
  return Comparison::tr("Flat : %1 %").arg(Fixed(100 * share, 1));
}

}  // namespace ombrelune
