<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Comparison</name>
    <message>
        <source>au moins %1 mm</source>
        <translation>at least %1 mm</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>Primaire</source>
        <translation>Primary</translation>
    </message>
    <message>
        <source>Focale</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>Secondaire</source>
        <translation>Secondary</translation>
    </message>
    <message>
        <source>Tirage secondaire</source>
        <translation>Secondary to focus</translation>
    </message>
    <message>
        <source>Porte oculaire</source>
        <translation>Focuser</translation>
    </message>
    <message>
        <source>Distance porte oculaire</source>
        <translation>Focuser to focus</translation>
    </message>
    <message>
        <source>Lentille correcteur</source>
        <translation>Corrector lens</translation>
    </message>
    <message>
        <source>Distance lentille</source>
        <translation>Lens to focus</translation>
    </message>
    <message>
        <source>Grossissement</source>
        <translation>Magnification</translation>
    </message>
    <message>
        <source>Allongement</source>
        <translation>Focus shift</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Distance filtre</source>
        <translation>Filter to focus</translation>
    </message>
    <message>
        <source>Correcteur</source>
        <translation>Corrector</translation>
    </message>
    <message>
        <source>Obstruction</source>
        <translation>Obstruction</translation>
    </message>
    <message>
        <source>oui</source>
        <translation>on</translation>
    </message>
    <message>
        <source>non</source>
        <translation>off</translation>
    </message>
    <message>
        <source>secondaire</source>
        <translation>secondary</translation>
    </message>
    <message>
        <source>porte oculaire</source>
        <translation>focuser</translation>
    </message>
    <message>
        <source>correcteur</source>
        <translation>corrector</translation>
    </message>
    <message>
        <source>filtre</source>
        <translation>filter</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Centre de l&apos;éclairement : %1 mm, %2 mm</source>
        <translation>Centre of the illumination: %1 mm, %2 mm</translation>
    </message>
    <message>
        <source>Centre de l&apos;éclairement : non séparable d&apos;un dégradé de la source</source>
        <translation>Centre of the illumination: cannot be told apart from an uneven light source</translation>
    </message>
    <message>
        <source>Dégradé : %1 % par 10 mm</source>
        <translation>Gradient: %1 % per 10 mm</translation>
    </message>
    <message>
        <source>Champ pleine lumière mesuré : %1 (prévu : %2)</source>
        <translation>Fully illuminated field measured: %1 (predicted: %2)</translation>
    </message>
    <message>
        <source>Diaphragme limitant : %1</source>
        <translation>Limiting stop: %1</translation>
    </message>
    <message>
        <source>Le centre est à %1 mm de celui de l&apos;image. À vérifier, dans cet ordre :</source>
        <translation>The centre is %1 mm from the image&apos;s centre. Check, in this order:</translation>
    </message>
    <message>
        <source>1. La source de lumière : tournez le panneau de 180 degrés et refaites un flat ; si le centre passe de l&apos;autre côté, c&apos;est le panneau qui est inégal.</source>
        <translation>1. The light source: turn the panel by 180 degrees and take another flat; if the centre moves to the other side, the panel is uneven.</translation>
    </message>
    <message>
        <source>2. La caméra : tournez-la de 180 degrés dans le porte oculaire ; si le centre tourne avec elle, le capteur est décentré dans la caméra ou son adaptateur.</source>
        <translation>2. The camera: turn it by 180 degrees in the focuser; if the centre turns with it, the sensor is off-centre in the camera or its adapter.</translation>
    </message>
    <message>
        <source>3. Le porte oculaire ou le correcteur, décentré ou incliné : si rien de ce qui précède ne déplace le centre, tournez le correcteur dans le porte oculaire et vérifiez à l&apos;œilleton que le tube vise le centre du secondaire.</source>
        <translation>3. The focuser or the corrector, off-centre or tilted: if nothing above moves the centre, turn the corrector in the focuser, and check with a collimation cap that the drawtube points at the centre of the secondary.</translation>
    </message>
    <message>
        <source>4. La position du secondaire : si rien ne déplace le centre, le secondaire est décalé le long du tube ou en travers ; recentrez-le sous le porte oculaire.</source>
        <translation>4. The position of the secondary: if nothing moves the centre, the secondary is off along the tube or across it; centre it again under the focuser.</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas un fichier FITS.</source>
        <translation>%1 is not a FITS file.</translation>
    </message>
    <message>
        <source>%1 est tronqué : son en-tête annonce %2 octets, le fichier en contient %3.</source>
        <translation>%1 is truncated: its header announces %2 bytes, the file holds %3.</translation>
    </message>
    <message>
        <source>%1 est tronqué.</source>
        <translation>%1 is truncated.</translation>
    </message>
    <message>
        <source>%1 ne contient pas d&apos;image à deux axes.</source>
        <translation>%1 holds no two-axis image.</translation>
    </message>
    <message>
        <source>%1 est trop petit pour être mesuré : %2 x %3 pixels, il en faut au moins %4 x %4.</source>
        <translation>%1 is too small to be measured: %2 x %3 pixels, it takes at least %4 x %4.</translation>
    </message>
    <message>
        <source>%1 a trop de pixels : %2 x %3.</source>
        <translation>%1 has too many pixels: %2 x %3.</translation>
    </message>
    <message>
        <source>%1 dépasserait 1 Gio une fois décompressé.</source>
        <translation>%1 would exceed 1 GiB once decompressed.</translation>
    </message>
    <message>
        <source>%1 est compressé autrement qu&apos;avec gzip : décompressez-le d&apos;abord.</source>
        <translation>%1 is compressed with something other than gzip: decompress it first.</translation>
    </message>
    <message>
        <source>%1 ne montre pas de lumière : tous les blocs sont au niveau de l&apos;offset ou en dessous.</source>
        <translation>%1 shows no light: every block is at the offset or below it.</translation>
    </message>
    <message>
        <source>La taille des pixels de %1 est inconnue.</source>
        <translation>The pixel size of %1 is unknown.</translation>
    </message>
    <message>
        <source>Impossible de lire %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire %1</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>Lecture de %1 annulée.</source>
        <translation>Reading of %1 cancelled.</translation>
    </message>
    <message>
        <source>À cette taille de pixel, le capteur ne fait aucun pixel.</source>
        <translation>At this pixel size, the sensor has no pixel at all.</translation>
    </message>
    <message>
        <source>À cette taille de pixel, le capteur ferait %1 x %2 pixels : c&apos;est trop.</source>
        <translation>At this pixel size, the sensor would have %1 x %2 pixels: too many.</translation>
    </message>
    <message>
        <source>Aucune lumière n&apos;atteint le centre du capteur dans cette configuration.</source>
        <translation>No light reaches the centre of the sensor in this configuration.</translation>
    </message>
    <message>
        <source>Capteur %1x%2 -&gt; %3x%4</source>
        <translation>Sensor %1x%2 -&gt; %3x%4</translation>
    </message>
    <message>
        <source>Diagonale capteur</source>
        <translation>Sensor diagonal</translation>
    </message>
    <message>
        <source>= courbe actuelle</source>
        <translation>= current curve</translation>
    </message>
    <message>
        <source> (+%1)</source>
        <translation> (+%1)</translation>
    </message>
    <message>
        <source>Flat : %1 %</source>
        <translation>Flat: %1 %</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Attention : le fichier se dit « %1 », pas un flat.</source>
        <translation>Note: the file calls itself “%1”, not a flat.</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>      Miroir secondaire</source>
        <translation>      Secondary mirror</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Courbe</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Calculer</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Diamètre</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>Focale</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>Tirage</source>
        <translation>Distance to focus</translation>
    </message>
    <message>
        <source>Diagonale capteur</source>
        <translation>Sensor diagonal</translation>
    </message>
    <message>
        <source>Miroir primaire</source>
        <translation>Primary mirror</translation>
    </message>
    <message>
        <source>      Porte oculaire</source>
        <translation>      Focuser</translation>
    </message>
    <message>
        <source>Diamètre interne</source>
        <translation>Inner diameter</translation>
    </message>
    <message>
        <source>Distance début du tube, plan focal</source>
        <translation>Drawtube entrance to focal plane</translation>
    </message>
    <message>
        <source>      Correcteur de champ</source>
        <translation>      Field corrector</translation>
    </message>
    <message>
        <source>Diamètre lentille</source>
        <translation>Lens diameter</translation>
    </message>
    <message>
        <source>Distance lentille, nouveau plan focal</source>
        <translation>Lens to new focal plane</translation>
    </message>
    <message>
        <source>      Filtre</source>
        <translation>      Filter</translation>
    </message>
    <message>
        <source>Diamètre filtre</source>
        <translation>Filter diameter</translation>
    </message>
    <message>
        <source>Distance filtre, plan focal</source>
        <translation>Filter to focal plane</translation>
    </message>
    <message>
        <source>Dimensions capteur</source>
        <translation>Sensor size</translation>
    </message>
    <message>
        <source>Facteur de grossissement</source>
        <translation>Magnification</translation>
    </message>
    <message>
        <source>Allongement sortie</source>
        <translation>Focus shift</translation>
    </message>
    <message>
        <source>% d&apos;illumination affecté par l&apos;obstruction</source>
        <translation>Illumination includes the obstruction</translation>
    </message>
    <message>
        <source>Capteur</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Pixel (µm)</source>
        <translation>Pixel size (µm)</translation>
    </message>
    <message>
        <source>Offset (ADU)</source>
        <translation>Offset (ADU)</translation>
    </message>
    <message>
        <source>      Porte oculaire      !!! diamètre trop petit !!!</source>
        <translation>      Focuser      !!! drawtube too narrow !!!</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Attention, le résultat obtenu avec correcteur de champ est donné à titre indicatif</source>
        <translation>Note: with a field corrector, the result is an estimate only</translation>
    </message>
    <message>
        <source>Le tube du porte oculaire (si il est sélectionné) est automatiquement déplacé de la valeur du décalage dû au correcteur</source>
        <translation>The focuser drawtube (when it is on) is moved out automatically by the focus shift of the corrector</translation>
    </message>
</context>
<context>
    <name>DrawingLabel</name>
    <message>
        <source>Tirage</source>
        <translation>Distance to focus</translation>
    </message>
    <message>
        <source>Diamètre secondaire</source>
        <translation>Secondary minor axis</translation>
    </message>
    <message>
        <source>Plan focal Primaire</source>
        <translation>Primary focal plane</translation>
    </message>
    <message>
        <source>Diamètre interne
Porte oculaire</source>
        <translation>Focuser
inner diameter</translation>
    </message>
    <message>
        <source>Décalage du centre géométrique
avec le centre optique</source>
        <translation>Offset of the
geometric centre
from the optical centre</translation>
    </message>
    <message>
        <source>Distance entrée tube porte oculaire /
plan focal</source>
        <translation>Drawtube entrance
to focal plane</translation>
    </message>
    <message>
        <source>Plan focal Primaire
(Sans correcteur)</source>
        <translation>Primary focal plane
(without corrector)</translation>
    </message>
    <message>
        <source>Plan focal décalé par le
correcteur de champ</source>
        <translation>Focal plane moved by
the field corrector</translation>
    </message>
    <message>
        <source>Diamètre 1ère lentille</source>
        <translation>First lens diameter</translation>
    </message>
    <message>
        <source>Distance 1ère lentille / nouveau plan focal</source>
        <translation>First lens to new focal plane</translation>
    </message>
    <message>
        <source>Distance filtre / plan focal</source>
        <translation>Filter to focal plane</translation>
    </message>
    <message>
        <source>Diamètre interne
filtre</source>
        <translation>Filter
inner diameter</translation>
    </message>
    <message>
        <source>Dans le cas d&apos;un usage sans correcteur de champ,
il n&apos;y a pas de décalage du plan focal.
Les deux plans focaux représentés sur ce dessin
sont alors confondus.</source>
        <translation>Without a field corrector,
the focal plane does not move:
the two focal planes of this drawing
are then one and the same.</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Fichiers Ombrelune (*.txt)</source>
        <translation>Ombrelune files (*.txt)</translation>
    </message>
    <message>
        <source>Images FITS (*.fits *.fit *.fts *.fz *.gz)</source>
        <translation>FITS images (*.fits *.fit *.fts *.fz *.gz)</translation>
    </message>
    <message>
        <source>Images FITS (*.fits)</source>
        <translation>FITS images (*.fits)</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Secondaire</source>
        <translation>Secondary mirror</translation>
    </message>
    <message>
        <source>Porte oculaire</source>
        <translation>Focuser</translation>
    </message>
    <message>
        <source>Correcteur de champ</source>
        <translation>Field corrector</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Ce logiciel calcul le ombrelune présent sur un capteur donné. Pour un offset (par rapport au centre de la matrice) il donne le pourcentage d&apos;illumination.

Le diamètre du secondaire correspond à la mesure du petit axe de celui-ci</source>
        <translation>This program computes the vignetting on a given sensor. For each offset (from the centre of the sensor) it gives the percentage of illumination.

The diameter of the secondary is the length of its minor axis.</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Directory not found.
Please verify the correct directory name was given.</translation>
    </message>
</context>
<context>
    <name>ResultList</name>
    <message>
        <source>Focale</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>Champ pleine lumiere</source>
        <translation>Fully illuminated field</translation>
    </message>
    <message>
        <source>Décalage secondaire</source>
        <translation>Secondary offset</translation>
    </message>
    <message>
        <source>Obstruction</source>
        <translation>Central obstruction</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Illumination</source>
        <translation>Illumination</translation>
    </message>
    <message>
        <source>Perte mag</source>
        <translation>Magnitude loss</translation>
    </message>
    <message>
        <source>Modèle physique</source>
        <translation>Physical model</translation>
    </message>
</context>
<context>
    <name>ombrelune::CAboutDlg</name>
    <message>
        <source>A propos de ombrelune</source>
        <translation>About ombrelune</translation>
    </message>
    <message>
        <source>v%1 - calcul de l&apos;ombre portée sur le capteur</source>
        <translation>v%1 - vignetting of the camera sensor</translation>
    </message>
</context>
<context>
    <name>ombrelune::CMainDlg</name>
    <message>
        <source>Lecture du flat...</source>
        <translation>Reading the flat...</translation>
    </message>
    <message>
        <source>Tapez un nombre.</source>
        <translation>Type a number.</translation>
    </message>
    <message>
        <source>Mesure du flat...</source>
        <translation>Measuring the flat...</translation>
    </message>
    <message>
        <source>Écriture du flat synthétique...</source>
        <translation>Writing the synthetic flat...</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier.</source>
        <translation>Cannot write the file.</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Charger la dernière config</source>
        <translation>Load last configuration at start</translation>
    </message>
    <message>
        <source>Charger</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>Sauvegarder</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Comparer</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Comparer avec un flat...</source>
        <translation>Compare with a flat...</translation>
    </message>
    <message>
        <source>Oublier le flat</source>
        <translation>Forget the flat</translation>
    </message>
    <message>
        <source>Garder la courbe</source>
        <translation>Keep the curve</translation>
    </message>
    <message>
        <source>Effacer les courbes gardées</source>
        <translation>Clear the kept curves</translation>
    </message>
    <message>
        <source>Exporter un flat synthétique...</source>
        <translation>Export a synthetic flat...</translation>
    </message>
    <message>
        <source>Modèle physique (correcteur)</source>
        <translation>Physical model (corrector)</translation>
    </message>
    <message>
        <source>Recherche de mise à jour</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>A propos ...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>&amp;A propos de ombrelune...</source>
        <translation>&amp;About ombrelune...</translation>
    </message>
    <message>
        <source>La commande a échoué.</source>
        <translation>The command failed.</translation>
    </message>
    <message>
        <source>Votre version est à jour</source>
        <translation>Your version is up to date</translation>
    </message>
    <message>
        <source>Une version plus récente de Ombrelune est disponible sur internet.

Votre version : %1
Version disponible : %2</source>
        <translation>A newer version of Ombrelune is available on the internet.

Your version: %1
Available version: %2</translation>
    </message>
</context>
<context>
    <name>ombrelune::FlatDialog</name>
    <message>
        <source>Flat</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>Flat synthétique</source>
        <translation>Synthetic flat</translation>
    </message>
</context>
</TS>
